/*
 * Drives SampLauncher through its buttons, table and right-click menu, then checks that account
 * records, table rows and stored passwords agree. Dialogs and menus hold the test inside their own
 * event loop, so a helper (when_shown, choose_from_next_menu or BoxAnswerer) must be armed before
 * the action that opens one; its timer then acts from within that loop. ShownWindow fills and
 * shows the window. Each test makes its AccountsSandbox first, so that the sandbox is in place
 * before passwords are stored and outlives the window.
 */
#include "../accounts/gta_folders.h"
#include "../accounts/sandbox.h"

#include "accounts/account_record.h"
#include "app/samp_launcher.h"
#include "integration/core/password_store.h"
#include "login/login_sequence.h"
#include "ui/accounts/account_table.h"
#include "ui/accounts/add_account_dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using korvane::accounts::AccountRecord;
using korvane::accounts::JsonValue;
using korvane::app::SampLauncher;
using korvane::integration::get_password;
using korvane::integration::store_password;
using korvane::testing::AccountsSandbox;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;
using korvane::ui::AccountTable;
using korvane::ui::AddAccountDialog;

namespace {

// Acts on the first popup or modal widget of type T to show up, from inside its own event loop.
template <typename T>
void when_shown(std::function<void(T&)> act)
{
    // Owned by the application, because it must go on after this function returns. It stays armed
    // until a T is shown, so arm it only for something that will open.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        // An open menu is a popup and not a modal widget, so both have to be asked.
        QWidget* shown = QApplication::activePopupWidget();
        if (!shown)
            shown = QApplication::activeModalWidget();
        if (auto* widget = qobject_cast<T*>(shown)) {
            // Stopped before acting: if act runs an event loop of its own, another tick would act
            // a second time. deleteLater is needed because this code runs inside the timer's own
            // signal.
            poll->stop();
            poll->deleteLater();
            act(*widget);
        }
    });
    poll->start();
}

// Answers every message box with No (or OK) and notes its title, for as long as it exists.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles.append(box->windowTitle());
                // No is chosen only when the box offers it, so a Yes/No question is declined and a
                // plain notice is confirmed. Closing the box also keeps the next tick from noting
                // it again.
                box->done(box->standardButtons() & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
            }
        });
        m_poll.start();
    }
    QStringList titles;

private:
    // Destroyed with the object, which ends the polling, and before titles, which its callback
    // fills.
    QTimer m_poll;
};

struct MenuSeen {
    QStringList entries; // "-" for a separator, " (off)" after a disabled entry
    QWidget* parent = nullptr;
};

// Notes the next menu and picks the entry of that text from it (none: dismisses it).
void choose_from_next_menu(MenuSeen& seen, const QString& choice)
{
    // seen is captured by reference and filled later, so it must live until the menu has been
    // shown; choice is copied.
    when_shown<QMenu>([&seen, choice](QMenu& menu) {
        // Starts from an empty list, so one MenuSeen can serve several menus in a test.
        seen = {{}, menu.parentWidget()};
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            seen.entries.append(action->isSeparator() ? QStringLiteral("-")
                                                      : action->text() + (action->isEnabled() ? "" : " (off)"));
            // The text must match in full, icon included. An empty choice matches no entry that
            // has a text, which is how a test dismisses the menu.
            if (!action->isSeparator() && action->text() == choice)
                chosen = action;
        }
        if (!chosen) {
            menu.close();
            return;
        }
        // Return triggers the active entry and closes the menu as a user would, so the code that
        // opened it goes on with that choice.
        menu.setActiveAction(chosen);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
}

// Reads the records and not the table, so a test can compare the two. A record without a nickname
// appears as an empty string.
QStringList nicknames(const SampLauncher& window)
{
    QStringList names;
    for (const auto& record : window.config().accounts)
        names.append(QString::fromStdString(record->text("nickname").value_or("")));
    return names;
}

// Gives every account the same folder and a password derived from its name: Ana gets the id
// "id-Ana" and the password "pw-Ana". An empty list of names shows a window without accounts.
struct ShownWindow {
    explicit ShownWindow(const QString& folder, std::initializer_list<const char*> names = {"Ana", "Bob", "Cid"})
    {
        for (const char* name : names) {
            window->config().accounts.push_back(std::make_shared<AccountRecord>(JsonValue{
                {"account_id", std::string("id-") + name}, {"nickname", name}, {"folder", folder.toStdString()},
                {"login_method", "auto"}, {"delay", 20}, {"last_connected", "-"}}));
            static_cast<void>(store_password(name, std::string("pw-") + name));
        }
        // The records were added behind the table's back, so it has to be refilled before it is
        // shown.
        window->refresh_account_list();
        window->show();
        static_cast<void>(QTest::qWaitForWindowExposed(window.get()));
    }
    [[nodiscard]] AccountTable& table() const { return *window->account_table(); }

    // Sends the event straight to the viewport, whose coordinates visualRect uses; the same point
    // is passed in screen coordinates as well. The call returns after the menu has closed, so a
    // helper must be armed beforehand.
    void right_click(int row, int column) const
    {
        const QPoint at = table().visualRect(table().model()->index(row, column)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table().viewport()->mapToGlobal(at));
        QApplication::sendEvent(table().viewport(), &event);
    }

    std::unique_ptr<SampLauncher> window = std::make_unique<SampLauncher>();
};

} // namespace

class AccountCommandsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theAddButtonRunsTheDialogOnTheWindowAndAddsTheAccount()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        const QString gta = folders.make("gta", GtaFolderKind::MissingRequirements);
        ShownWindow shown(gta, {});
        shown.window->config().samp_path = gta;
        bool seen = false;
        // The checks go into a flag because a failing QVERIFY would return only from this lambda
        // and leave the dialog open, with the test waiting on it.
        when_shown<AddAccountDialog>([&](AddAccountDialog& dialog) {
            seen = dialog.parentWidget() == shown.window.get() && dialog.selected_folder() == gta
                && dialog.theme_color() == shown.window->theme_color();
            // The blanks around the name must be gone from the record, the table and the
            // password's key.
            dialog.nickname_input()->setText(QStringLiteral(" Ion "));
            dialog.password_input()->setText(QStringLiteral("fake-secret"));
            dialog.btn_ok()->click();
        });

        shown.window->btn_add()->click();

        // Also fails if the dialog never opened, since the flag then keeps its first value.
        QVERIFY(seen);
        QCOMPARE(nicknames(*shown.window), QStringList {"Ion"});
        QCOMPARE(shown.table().rowCount(), 1);
        QCOMPARE(shown.table().item(0, AccountTable::NICKNAME)->text(), QStringLiteral("Ion"));
        QVERIFY(get_password("Ion") == std::optional<std::string>("fake-secret"));
    }

    void theDeleteButtonTakesOnlyASelectedCurrentRow()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        // Current cell and selection are separate: clearing the selection leaves row 1 current. A
        // delete that looked only at the current row would remove Bob here.
        shown.table().setCurrentCell(1, 0);
        shown.table().clearSelection();
        QCOMPARE(shown.table().currentRow(), 1);

        shown.window->btn_remove()->click();
        QCOMPARE(nicknames(*shown.window), (QStringList {"Ana", "Bob", "Cid"}));

        shown.table().selectRow(1);
        // No helper is armed, so the removal has to go through without a question; a modal box
        // would hold the test here.
        shown.window->btn_remove()->click();
        QCOMPARE(nicknames(*shown.window), (QStringList {"Ana", "Cid"}));
        QCOMPARE(shown.table().rowCount(), 2);
        // The stored password goes with its account, while those of the others stay.
        QVERIFY(!get_password("Bob"));
        QVERIFY(get_password("Ana"));
    }

    void theRightClickMenuOpensOnTheWindowAndDeletesItsRow()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        MenuSeen seen;
        choose_from_next_menu(seen, QStringLiteral("🗑️ Delete account"));

        // The test selects no row first: the menu has to act on the row under the pointer, here
        // Cid's.
        shown.right_click(2, AccountTable::FOLDER);

        QCOMPARE(seen.parent, shown.window.get());
        QCOMPARE(seen.entries, (QStringList {"🔑 Connect this account", "-", "⏱ Set timer delay…",
                                   "⌨ Recalibrate timer with F9", "⚡ Check CLEO Korvane", "-", "🔒 Change saved password",
                                   "📂 Change GTA folder", "🗑️ Delete account"}));
        QCOMPARE(nicknames(*shown.window), (QStringList {"Ana", "Bob"}));
        QVERIFY(!get_password("Cid"));
    }

    void connectingStartsTheSequenceForThatAccountAloneAndIsOffWhileItRuns()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        MenuSeen seen;
        choose_from_next_menu(seen, QStringLiteral("🔑 Connect this account"));

        shown.right_click(1, AccountTable::NICKNAME);

        const korvane::login::LoginSequence& sequence = shown.window->login_sequence();
        QVERIFY(sequence.is_running());
        QCOMPARE(sequence.queue().size(), std::size_t(1));
        // Compares shared pointers, so the queue must hold the very record of the configuration,
        // not an equal copy.
        QCOMPARE(sequence.queue().front().account, shown.window->config().accounts[1]);
        // The position among all accounts, although the queue holds only this one.
        QCOMPARE(sequence.queue().front().original_index, 1);

        // Opens the menu only to read its entries, on another row, to show that the running
        // sequence blocks connecting for the other accounts too.
        choose_from_next_menu(seen, QString());
        shown.right_click(0, AccountTable::NICKNAME);
        QCOMPARE(seen.entries.first(), QStringLiteral("🔑 Connect this account (off)"));
        shown.window->close();
    }

    void aFolderTypedIntoTheTableGetsTheOfferOnceForTheWholeRun()
    {
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        ShownWindow shown(folders.make("gta", GtaFolderKind::MissingRequirements));
        const QString fresh = folders.make("fresh", GtaFolderKind::MissingScript);
        // Must exist before the folder changes, since it answers the offer with No. The declined
        // offer still has to count as asked.
        BoxAnswerer boxes;

        shown.table().item(0, AccountTable::FOLDER)->setText(fresh);
        QTRY_COMPARE(boxes.titles, QStringList {"Enable CLEO Korvane?"});
        // The same folder spelled with a trailing slash, in another account's row, must be
        // recognised as already asked.
        shown.table().item(1, AccountTable::FOLDER)->setText(fresh + QStringLiteral("/"));
        // Some five ticks of the answerer's 10 ms timer, time for a second box to appear and be
        // noted.
        QTest::qWait(50);
        QCOMPARE(boxes.titles, QStringList {"Enable CLEO Korvane?"});
        QVERIFY(shown.window->cleo_prompted_folders().was_asked(fresh));
    }
};

QTEST_MAIN(AccountCommandsWindowTest)
#include "account_commands_window_test.moc"
