#include "ui/accounts/account_table_edits.h"

#include "accounts/account_fields.h"
#include "integration/core/password_store.h"

#include "gta_folders.h"
#include "scripted_prompts.h"
#include "sandbox.h"

#include <QTableWidget>
#include <QtTest>

using namespace korvane;
using accounts::AccountRecord;
using accounts::JsonValue;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;

namespace {

// The main window as an edit sees it; every box, message and step noted in order.
class EditHost final : public ui::AccountEditHost {
public:
    EditHost() : prompts(boxes), edits(*this, prompts)
    {
        // The boxes and messages go into the one list of steps, as they come.
        prompts.whileOpen = [this](const korvane::testing::Shown& box) {
            // Toasts also carry their time, as in "toast 3000 Duplicate nickname: That nickname
            // already exists." The title and text are put in by one arg() call, so a percent sign
            // in the title is not taken for a placeholder.
            events << (box.kind == QLatin1String("toast")
                    ? QStringLiteral("toast %1 %2: %3").arg(box.timeoutMs).arg(box.title, box.text)
                    : QStringLiteral("%1 %2: %3").arg(box.kind, box.title, box.text));
        };
        table.setColumnCount(6);
        // Counts each cellChanged before passing it on. If putting back an old text fired the
        // signal again, the count would rise above the number of typed edits.
        QObject::connect(&table, &QTableWidget::cellChanged, &table, [this](int row, int column) {
            ++handled;
            edits.update_account_from_table(row, column);
        });
    }

    void add(JsonValue members)
    {
        config_.accounts.push_back(std::make_shared<AccountRecord>(std::move(members)));
        show_rows();
    }
    // What a rebuild shows, without being handled as an edit.
    void show_rows()
    {
        // Without the blocker, each setItem() would fire cellChanged and the rebuild would be
        // handled as a series of edits.
        const QSignalBlocker quiet(table);
        table.setRowCount(static_cast<int>(config_.accounts.size()));
        for (int row = 0; row < table.rowCount(); ++row) {
            const AccountRecord& account = *config_.accounts[static_cast<std::size_t>(row)];
            // setItem() deletes the item it replaces. A refresh can happen in the middle of an
            // edit, so an item pointer taken before it must not be used afterwards.
            table.setItem(row, 1, new QTableWidgetItem(accounts::member_text(account, "nickname").value_or(QString())));
            table.setItem(row, 2, new QTableWidgetItem(accounts::shown_folder(account, config_)));
            table.setItem(row, 4, new QTableWidgetItem(QStringLiteral("status")));
        }
    }
    // The user commits `text` into the cell.
    void type(int row, int column, const QString& text) { table.item(row, column)->setText(text); }
    // The marker keeps a member that does not exist apart from one that holds an empty string.
    [[nodiscard]] QString stored(int row, const char* name) const
    {
        return accounts::member_text(*config_.accounts[static_cast<std::size_t>(row)], name).value_or(QStringLiteral("<absent>"));
    }

    QWidget* window() override { return &table; }
    QTableWidget& account_table() override { return table; }
    accounts::Config& config() override { return config_; }
    bool updating_table() const override { return updating; }
    integration::CleoStatus cleo_status(const QString& folder) override
    {
        return integration::get_cleo_korvane_status(folder.toStdString());
    }
    bool save_config() override
    {
        events << QStringLiteral("save");
        return true;
    }
    void clear_account_status(const AccountRecord& account) override
    {
        events << QStringLiteral("clear ") + accounts::member_text(account, "nickname").value_or(QString());
    }
    void add_log(const QString& message, const QString& level, const QString& account, bool user_visible) override
    {
        events << QStringLiteral("log %1 %2 %3: %4").arg(level, account, user_visible ? "shown" : "hidden", message);
    }
    void refresh_account_list() override
    {
        events << QStringLiteral("refresh");
        show_rows();
    }
    void offer_cleo_install_for_folder(const QString& folder) override { events << QStringLiteral("offer ") + folder; }

    // The order of the members matters: prompts is built on boxes, and edits on prompts, so each
    // must come after what it uses. The table is built after edits, which therefore must not touch
    // it while being constructed.
    accounts::Config config_;
    QList<korvane::testing::Shown> boxes;
    korvane::testing::ScriptedPrompts prompts;
    ui::AccountTableEdits edits;
    QTableWidget table;
    QStringList events;
    int handled = 0;
    bool updating = false;
};

// These are complete entries in the form the constructor writes them, time included.
const QString DUPLICATE = QStringLiteral("toast 3000 Duplicate nickname: That nickname already exists.");
const QString NOT_MOVED = QStringLiteral("toast 3000 Nickname not changed: The saved password could not be moved to the "
                                         "new nickname.");

} // namespace

class AccountEditsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNicknameEditRenamesAndMovesThePassword_data()
    {
        // The nickname column is what gets stored, while cell is what the table shows afterwards.
        // They differ after a successful edit: typing " Dan " stores "Dan" but leaves the blanks
        // in the cell. A refused edit puts "Ana" back in both.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("failure"); // "", "read", "write"
        QTest::addColumn<bool>("hasPassword");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("passwordUnder");

        const QStringList saved{"save"};
        QTest::newRow("a new nickname, trimmed") << " Dan " << "" << true << "Dan" << " Dan " << saved << "Dan";
        // The row being edited does not count as its own duplicate. The password must still move,
        // because names are looked up by exact case: it is found under "ana" and no longer under
        // "Ana".
        QTest::newRow("own nickname in other case") << "ana" << "" << true << "ana" << "ana" << saved << "ana";
        QTest::newRow("unchanged after trimming") << "  Ana\t" << "" << true << "Ana" << "  Ana\t" << saved << "Ana";
        // An empty passwordUnder matches none of the names looked up, so the test expects no
        // password under any of them.
        QTest::newRow("without a saved password") << "Dan" << "" << false << "Dan" << "Dan" << saved << "";
        QTest::newRow("blank") << "   " << "" << true << "Ana" << "Ana" << QStringList() << "Ana";
        QTest::newRow("another row's nickname in other case") << "BOB" << "" << true << "Ana" << "Ana"
                                                               << QStringList{DUPLICATE} << "Ana";
        // The other row is stored as " Bob ", so this matches only if both sides are trimmed and
        // compared without regard to case.
        QTest::newRow("another row's nickname with blanks") << " bob " << "" << true << "Ana" << "Ana"
                                                             << QStringList{DUPLICATE} << "Ana";
        // The password moves before the rename is kept. When that fails, there is no "save" entry,
        // and the nickname, the cell and the password stay as they were.
        QTest::newRow("the store cannot be written") << "Dan" << "write" << true << "Ana" << "Ana"
            << QStringList{"log error Ana hidden: Account update error: the saved password could not be moved to the "
                           "new nickname.", NOT_MOVED}
            << "Ana";
        QTest::newRow("the store cannot be read") << "Dan" << "read" << true << "Ana" << "Ana"
            << QStringList{"log error Ana hidden: Account update error: the saved password could not be moved to the "
                           "new nickname.", NOT_MOVED}
            << "Ana";
    }

    void aNicknameEditRenamesAndMovesThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, failure);
        QFETCH(bool, hasPassword);
        QFETCH(QString, nickname);
        QFETCH(QString, cell);
        QFETCH(QStringList, events);
        QFETCH(QString, passwordUnder);

        const korvane::testing::AccountsSandbox sandbox;
        const std::string secret = "fake-ana-secret";
        if (hasPassword)
            QVERIFY(integration::store_password("Ana", secret));
        QVERIFY(integration::store_password("Bob", "fake-bob-secret"));
        EditHost host;
        host.add({{"account_id", "a"}, {"nickname", "Ana"}, {"folder", ""}});
        host.add({{"account_id", "b"}, {"nickname", " Bob "}, {"folder", ""}});
        // The failure is armed after the passwords are stored, so that it hits the edit and not
        // the preparation.
        if (failure == QLatin1String("read"))
            sandbox.failNextCredentialRead();
        else if (failure == QLatin1String("write"))
            sandbox.failNextCredentialWrite();

        host.type(0, 1, typed);
        QCOMPARE(host.handled, 1); // putting the old text back is no new edit
        QCOMPARE(host.stored(0, "nickname"), nickname);
        QCOMPARE(host.table.item(0, 1)->text(), cell);
        QCOMPARE(host.events, events);
        // Looks under the old name, its other spelling and the new one. The password must be under
        // exactly the expected name, which rules out a copy left behind as well as a loss.
        for (const char* name : {"Ana", "ana", "Dan"}) {
            const std::optional<std::string> password = integration::get_password(name);
            const bool expected = QString::fromLatin1(name) == passwordUnder;
            QVERIFY2(password.has_value() == expected, name);
            if (expected)
                QVERIFY(*password == secret);
        }
        QVERIFY(integration::get_password("Bob") == std::optional<std::string>("fake-bob-secret"));
    }

    void aFolderEditTakesOnlyAGameFolder()
    {
        const korvane::testing::AccountsSandbox sandbox;
        const GtaFolders folders;
        const QString before = folders.make("before", GtaFolderKind::NotGta);
        // A folder without the CLEO requirements is still a game folder, so it must be accepted.
        const QString game = folders.make("game", GtaFolderKind::MissingRequirements);
        EditHost host;
        host.add({{"account_id", "a"}, {"nickname", "Ana"}, {"folder", before.toStdString()}});
        host.add({{"account_id", "b"}, {"nickname", "Bob"}});
        // Bob has no folder of his own, so his cell shows this default. The rows were filled
        // before it was set and have to be rebuilt.
        host.config_.samp_path = QStringLiteral("D:/samp");
        host.show_rows();

        host.type(0, 2, QStringLiteral("  "));
        QCOMPARE(host.events, QStringList{"critical Invalid GTA folder: Select a valid GTA folder."});
        QCOMPARE(host.table.item(0, 2)->text(), before); // the stored folder, though no game folder itself
        QCOMPARE(host.stored(0, "folder"), before);

        host.events.clear();
        host.type(1, 2, folders.path("nowhere"));
        QCOMPARE(host.events, QStringList{"critical Invalid GTA folder: Select a valid GTA folder."});
        // The cell goes back to the default, yet the default must not be written into the account,
        // as the next line checks.
        QCOMPARE(host.table.item(1, 2)->text(), QStringLiteral("D:/samp"));
        QCOMPARE(host.stored(1, "folder"), QStringLiteral("<absent>"));

        host.events.clear();
        // Blanks around the path are removed before it is checked and stored. The offer comes
        // last, once the folder is saved and the table shows it.
        host.type(0, 2, QStringLiteral(" ") + game + QStringLiteral(" "));
        QCOMPARE(host.events, (QStringList{"clear Ana", "save", "refresh", "offer " + game}));
        QCOMPARE(host.stored(0, "folder"), game);
        // Three edits were typed. Neither the two restored cells nor the refresh may add to the
        // count.
        QCOMPARE(host.handled, 3);
    }

    void otherColumnsAndTheRebuildsOwnChangesAreIgnored()
    {
        const korvane::testing::AccountsSandbox sandbox;
        EditHost host;
        host.add({{"account_id", "a"}, {"nickname", "Ana"}, {"folder", ""}});
        host.type(0, 4, QStringLiteral("\u2713 Connected"));
        // Called directly to reach cells that were never filled: columns 0 and 5 have no item, and
        // row 5 does not exist in a table of one row.
        host.edits.update_account_from_table(0, 0);
        host.edits.update_account_from_table(0, 5);
        host.edits.update_account_from_table(5, 1);
        // From here the host reports a rebuild in progress, so even the nickname and folder
        // columns must be ignored. The cell then shows "Dan" while the account keeps "Ana".
        host.updating = true;
        host.type(0, 1, QStringLiteral("Dan"));
        host.type(0, 2, QStringLiteral(""));
        QVERIFY(host.events.isEmpty());
        QCOMPARE(host.stored(0, "nickname"), QStringLiteral("Ana"));
    }
};

QTEST_MAIN(AccountEditsTest)
#include "account_edits_test.moc"
