/*
 * Runs the account commands against a fake window, scripted dialogs and a sandboxed password
 * store, and checks what they change and what they tell the user. A test scripts the answers,
 * calls a command, then reads the account list, the saved password and the window's event list.
 * That list keeps saves, refreshes, log lines, toasts and boxes in the order they came, so
 * comparing it as a whole also fixes their order and shows that nothing else was reported. Each
 * test builds its own Fixture, so no account or event carries over.
 */
#include "ui/accounts/account_commands.h"

#include "account_test_host.h"
#include "sandbox.h"

#include "accounts/config.h"
#include "integration/core/password_store.h"

#include <QRegularExpression>
#include <QtTest>

using korvane::accounts::AccountRecordPtr;
using korvane::accounts::new_account_record;
using korvane::integration::CleoInstallResult;
using korvane::integration::CleoState;
using korvane::integration::get_password;
using korvane::integration::store_password;
using korvane::testing::AccountsSandbox;
using korvane::testing::FakeAccountWindow;
using korvane::testing::ScriptedDialogs;
using korvane::testing::Shown;
using korvane::ui::AccountCommands;
using korvane::ui::NewAccountEntry;

// The data-driven test below passes both types through table columns, which hold their values as
// QVariant.
Q_DECLARE_METATYPE(CleoInstallResult)
Q_DECLARE_METATYPE(Shown)

namespace {

const QString GAME = QStringLiteral("/games/GTA San Andreas");

// An empty optional means that nothing is stored under this exact nickname.
std::optional<std::string> saved_password(const QString& nickname)
{
    return get_password(nickname.toStdString());
}

// Gives one name per record in list order. A record without a nickname becomes an empty string, so
// the result is as long as the list.
QStringList nicknames(const FakeAccountWindow& window)
{
    QStringList names;
    for (const AccountRecordPtr& record : window.configuration.accounts)
        names.append(QString::fromStdString(record->text("nickname").value_or("")));
    return names;
}

// The order of the members matters: commands holds references to window and dialogs, so both must
// be built before it and destroyed after it. The sandbox comes first and so outlives them.
struct Fixture {
    AccountsSandbox sandbox;
    FakeAccountWindow window;
    ScriptedDialogs dialogs;
    AccountCommands commands {window, dialogs};

    // Puts the record straight into the list instead of going through a command, so the event list
    // stays empty. The returned pointer shares the record with the list, which lets a test see
    // later changes to it. An empty password stores none.
    AccountRecordPtr add_record(const std::string& nickname, const std::string& password = "pw")
    {
        AccountRecordPtr record = new_account_record(nickname, GAME.toStdString());
        window.configuration.accounts.push_back(record);
        if (!password.empty())
            static_cast<void>(store_password(nickname, password));
        return record;
    }
};

} // namespace

class AccountCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Spaces around the input are cut but inner ones stay: "  Ion_Popescu " is kept as
    // "Ion_Popescu" and " pa ss " as "pa ss".
    void addingStoresThePasswordAndAppendsAFreshRecord()
    {
        Fixture f;
        f.add_record("Existing");
        f.dialogs.newAccount = NewAccountEntry {QStringLiteral("  Ion_Popescu "), QStringLiteral(" pa ss "), GAME};

        f.commands.add_account();

        // The default folder stands between the colons and is still empty here; with one set, the
        // next test sees "add:/games/Default:#ff5b00".
        QCOMPARE(f.dialogs.asked, QStringList {QStringLiteral("add::#ff5b00")});
        QCOMPARE(nicknames(f.window), (QStringList {"Existing", "Ion_Popescu"}));
        const AccountRecordPtr added = f.window.configuration.accounts.back();
        // Comparing the whole dump catches an extra, missing or moved member. The id differs from
        // record to record, so it is taken from the record under test and checked for its form in
        // the next test.
        QCOMPARE(QString::fromStdString(added->members().dump()),
            QStringLiteral(R"({"account_id":"%1","nickname":"Ion_Popescu","folder":"%2","login_method":"auto",)"
                           R"("delay":"Press F9 on dialog login","last_connected":"-"})")
                .arg(QString::fromStdString(added->text("account_id").value_or("")), GAME));
        QVERIFY(saved_password(QStringLiteral("Ion_Popescu")) == std::optional<std::string>("pa ss"));
        // The first account given a folder makes it the default.
        QCOMPARE(f.window.configuration.samp_path, GAME);
        // No "warn" follows the log line, because the password was stored.
        QCOMPARE(f.window.kinds(), (QStringList {"save", "refresh", "log"}));
        QCOMPARE(f.window.events.last().text, QStringLiteral("Account added successfully. @Ion_Popescu"));
        QCOMPARE(f.window.events.last().title, QStringLiteral("success"));
    }

    // Here a default folder is set beforehand, so the additions must leave it as it is, although
    // each entry names another one.
    void laterAdditionsKeepTheDefaultFolderAndGetDistinctIds()
    {
        Fixture f;
        f.window.configuration.samp_path = QStringLiteral("/games/Default");
        QSet<QString> ids;
        for (const QString& nickname : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            f.dialogs.newAccount = NewAccountEntry {nickname, QStringLiteral("pw"), GAME};
            f.commands.add_account();
            const QString id = QString::fromStdString(f.window.configuration.accounts.back()->text("account_id").value_or(""));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch(), qPrintable(id));
            ids.insert(id);
        }
        // The set drops duplicates, so three entries mean three different ids.
        QCOMPARE(ids.size(), 3);
        QCOMPARE(f.dialogs.asked.first(), QStringLiteral("add:/games/Default:#ff5b00"));
        QCOMPARE(f.window.configuration.samp_path, QStringLiteral("/games/Default"));
    }

    // The typed " ION_Popescu " matches the listed "ion_popescu" once it is trimmed and letter
    // case is ignored.
    void aNicknameTakenInAnyLetterCaseIsRefused()
    {
        Fixture f;
        f.add_record("ion_popescu", "old");
        // A record built without any values; the search for a duplicate has to cope with an entry
        // that has no nickname.
        f.window.configuration.accounts.push_back(std::make_shared<korvane::accounts::AccountRecord>());
        f.dialogs.newAccount = NewAccountEntry {QStringLiteral(" ION_Popescu "), QStringLiteral("new"), GAME};

        f.commands.add_account();

        // The message quotes the nickname as typed, without its spaces, and not the spelling
        // already in the list. As the toast is the sole event, nothing was saved or refreshed.
        QCOMPARE(f.window.events, (QList<Shown>{{"toast", "Error", "Nickname 'ION_Popescu' already exists.", 3000, &f.window.widget}}));
        QCOMPARE(f.window.configuration.accounts.size(), std::size_t(2));
        // The refusal has to come before the password is stored: the old one stays, and none
        // appears under the new spelling.
        QVERIFY(saved_password(QStringLiteral("ion_popescu")) == std::optional<std::string>("old"));
        QVERIFY(!saved_password(QStringLiteral("ION_Popescu")));
        QVERIFY(f.window.configuration.samp_path.isEmpty());
    }

    void aRejectedOrIncompleteDialogAddsNothing()
    {
        // The empty optional stands for a cancelled dialog. The second entry has a password and a
        // folder, but its nickname is empty once the space is cut.
        for (const std::optional<NewAccountEntry>& entry :
            {std::optional<NewAccountEntry>(), std::optional(NewAccountEntry {QStringLiteral(" "), QStringLiteral("pw"), GAME})}) {
            Fixture f;
            f.dialogs.newAccount = entry;
            f.commands.add_account();
            QVERIFY(f.window.events.isEmpty());
            QVERIFY(f.window.configuration.accounts.empty());
        }
    }

    // The account and its password are kept apart, so losing the password must not lose the
    // account. The user hears of it twice, in the log and in a box.
    void aFailedPasswordStoreStillAddsTheAccountButSaysSo()
    {
        Fixture f;
        // The nickname looks like markup and must reach the list exactly as typed.
        f.dialogs.newAccount = NewAccountEntry {QStringLiteral("<i>Ion</i>"), QStringLiteral("pw"), GAME};
        f.sandbox.failNextCredentialWrite();

        f.commands.add_account();

        QCOMPARE(nicknames(f.window), QStringList {QStringLiteral("<i>Ion</i>")});
        QVERIFY(!saved_password(QStringLiteral("<i>Ion</i>")));
        // Same start as a successful addition, so the list was saved and redrawn; the box comes
        // last.
        QCOMPARE(f.window.kinds(), (QStringList {"save", "refresh", "log", "warn"}));
        const Shown log = f.window.of_kind("log").first();
        QCOMPARE(log.title, QStringLiteral("warning"));
        QVERIFY(!log.text.contains(QStringLiteral("successfully")));
        const Shown box = f.window.of_kind("warn").first();
        QCOMPARE(box.parent, &f.window.widget);
        QVERIFY(box.text.contains(QStringLiteral("could not be saved")));
        // The box has to name the menu entry with which the password can be entered again.
        QVERIFY(box.text.contains(QStringLiteral("\"🔒 Change saved password\"")));
    }

    // The current row decides what goes: rows 0, 1 and 2 are selected, yet only row 1, "Second",
    // is removed.
    void deletingTakesTheSelectedCurrentRowWithItsPassword()
    {
        Fixture f;
        f.add_record("First");
        const AccountRecordPtr second = f.add_record("Second");
        f.add_record("Third");
        f.window.currentRow = 1;
        f.window.selectedRows = {0, 1, 2};

        f.commands.remove_account();

        QCOMPARE(nicknames(f.window), (QStringList {"First", "Third"}));
        QVERIFY(!saved_password(QStringLiteral("Second")));
        QVERIFY(saved_password(QStringLiteral("First")));
        // The record has left the list by now, but the pointer from add_record() keeps it alive,
        // so its id can still be read.
        const QString id = QString::fromStdString(second->text("account_id").value_or(""));
        // The "clear" event carries the account's id and comes before the save; the launch button
        // is updated after the list was refreshed.
        QCOMPARE(f.window.events, (QList<Shown>{{"clear", {}, id}, {"save"}, {"refresh"}, {"launch button"},
                                      {"log", "info", "Account removed. @Second", 1}}));
    }

    // The current row must exist and be selected as well. Each case breaks one of these
    // conditions, and the command must then return before it touches the list, the password or the
    // window.
    void deletingWithoutASelectedCurrentRowDoesNothing()
    {
        const struct {
            const char* name;
            int current;
            QSet<int> selected;
        } cases[] = {{"no current row", -1, {0}}, {"current row not selected", 0, {}},
            {"another row selected", 0, {1}}, {"current row past the list", 5, {5}}};
        // In the last case row 5 is both current and selected, so nothing but the check against
        // the two listed accounts can stop it.
        for (const auto& c : cases) {
            Fixture f;
            f.add_record("First");
            f.add_record("Second");
            f.window.currentRow = c.current;
            f.window.selectedRows = c.selected;
            f.commands.remove_account();
            QVERIFY2(f.window.events.isEmpty(), c.name);
            QCOMPARE(f.window.configuration.accounts.size(), std::size_t(2));
            QVERIFY(saved_password(QStringLiteral("First")));
        }
    }

    // The record was never put into the list, so the search for it fails. The command must stop
    // there, without a save, a log line or the removal of a neighbour.
    void deletingARecordNoLongerListedDoesNothing()
    {
        Fixture f;
        const AccountRecordPtr gone = new_account_record("Gone", GAME.toStdString());
        f.add_record("Kept");
        f.commands.remove_account_record(gone);
        QVERIFY(f.window.events.isEmpty());
        QCOMPARE(nicknames(f.window), QStringList {"Kept"});
    }

    // The account sits in row 1 behind another one, so a command that ignored its row argument
    // would ask about "Other" and fail here.
    void changingThePassword()
    {
        Fixture f;
        f.add_record("Other");
        f.add_record("Ion", "old");
        f.dialogs.newPassword = QStringLiteral("brand new");

        f.commands.change_account_password(1);

        QCOMPARE(f.dialogs.asked, QStringList {"password:Ion"});
        QVERIFY(saved_password(QStringLiteral("Ion")) == std::optional<std::string>("brand new"));
        // The new password is stored before these reports. The box text is compared literally, so
        // a change of its wording must be made here too.
        QCOMPARE(f.window.events, (QList<Shown>{{"save"}, {"log", "success", "Saved password updated. @Ion", 1},
                                      {"inform", "Success", "Parola pentru 'Ion' a fost schimbată.", 0, &f.window.widget}}));
    }

    // The two answers differ: an empty optional is a cancelled dialog, an empty string is one
    // confirmed without input. Both keep the old password and report nothing.
    void anEmptyOrCancelledNewPasswordChangesNothing()
    {
        for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional(QString())}) {
            Fixture f;
            f.add_record("Ion", "old");
            f.dialogs.newPassword = answer;
            f.commands.change_account_password(0);
            QVERIFY(f.window.events.isEmpty());
            QVERIFY(saved_password(QStringLiteral("Ion")) == std::optional<std::string>("old"));
        }
        Fixture f;
        // The list is empty, so even row 0 is out of range and the dialog must not open.
        f.commands.change_account_password(0); // no such row
        QVERIFY(f.dialogs.asked.isEmpty());
    }

    void aFailedPasswordChangeIsReportedAsAFailure()
    {
        Fixture f;
        f.add_record("Ion", "old");
        f.dialogs.newPassword = QStringLiteral("brand new");
        // Set after add_record(), whose own password write would otherwise use up the failure.
        f.sandbox.failNextCredentialWrite();

        f.commands.change_account_password(0);

        QVERIFY(saved_password(QStringLiteral("Ion")) == std::optional<std::string>("old"));
        // No "save" here, unlike after a successful change: the command stops at the failed write
        // and only reports it.
        QCOMPARE(f.window.kinds(), (QStringList {"log", "warn"}));
        QCOMPARE(f.window.events.first().title, QStringLiteral("error"));
        QVERIFY(f.window.of_kind("inform").isEmpty());
        // Neither the log line nor the box may reveal the password that was typed in.
        QVERIFY(!f.window.events.first().text.contains(QStringLiteral("brand new")));
        QVERIFY(!f.window.events.last().text.contains(QStringLiteral("brand new")));
    }

    // Goes through four picks in turn: cancelled, invalid, accepted with the CLEO offer, and the
    // same folder again without it.
    void changingTheFolder()
    {
        Fixture f;
        const AccountRecordPtr record = f.add_record("Ion");
        const QString id = QString::fromStdString(record->text("account_id").value_or(""));
        const QString picked = QStringLiteral("/games/New GTA/");
        f.window.scriptedCleo.set(picked, CleoState::missing_script);
        // One answer is used up per pick, in this order; the empty one stands for a cancelled
        // picker.
        f.window.scriptedPrompts.folders = {QString(), QStringLiteral("/not/a/game"), picked, picked};

        f.commands.change_account_folder(record); // cancelled
        f.commands.change_account_folder(record); // invalid
        // Both calls open the picker, but just the invalid folder brings a toast. Neither call
        // saves or changes the record.
        QCOMPARE(f.window.events, (QList<Shown>{{"pick", "Select GTA folder", {}, 0, &f.window.widget},
                                      {"pick", "Select GTA folder", {}, 0, &f.window.widget},
                                      {"toast", "Invalid folder", "The selected folder is not a valid GTA SA/SA:MP installation.",
                                          4000, &f.window.widget}}));
        QCOMPARE(QString::fromStdString(record->text("folder").value_or("")), GAME);

        // Emptied so that the next comparison covers a single call.
        f.window.events.clear();
        f.commands.change_account_folder(record);
        // The folder is stored as picked, with its trailing slash.
        QCOMPARE(QString::fromStdString(record->text("folder").value_or("")), picked);
        // The offer comes before the success message, and only once for the folder.
        QCOMPARE(f.window.kinds(), (QStringList {"pick", "clear", "save", "refresh", "ask", "toast"}));
        QCOMPARE(f.window.events.at(1).text, id);
        QCOMPARE(f.window.events.last(), (Shown {"toast", "Success", "The GTA folder was updated.", 3000, &f.window.widget}));

        f.window.events.clear();
        f.commands.change_account_folder(record);
        // The same steps without "ask": the first offer already marked this folder as asked about.
        QCOMPARE(f.window.kinds(), (QStringList {"pick", "clear", "save", "refresh", "toast"}));
    }

    // Checks both halves of the rule: the state decides whether to ask at all, and the memory of
    // earlier questions stops a second one.
    void theOfferIsOnlyForAFolderWithoutTheScriptAndOnlyOnce()
    {
        Fixture f;
        for (const CleoState state : {CleoState::invalid_folder, CleoState::missing_requirements, CleoState::bundle_missing,
                 CleoState::ready, CleoState::ready_unverified, CleoState::outdated}) {
            f.window.scriptedCleo.set(GAME, state);
            f.commands.offer_cleo_install_for_folder(GAME);
        }
        QVERIFY(f.window.events.isEmpty());
        // A state that brings no question must not mark the folder either, or the offer below
        // would never appear.
        QCOMPARE(f.window.promptedFolders.size(), 0);

        f.window.scriptedCleo.set(GAME, CleoState::missing_script);
        f.commands.offer_cleo_install_for_folder(GAME);
        QCOMPARE(f.window.events, (QList<Shown>{{"ask", "Enable CLEO Korvane?",
                                      "This GTA folder supports CLEO Korvane. Install korvane.cs now?\n\n"
                                      "Timer login remains available if CLEO Korvane is unavailable.",
                                      0, &f.window.widget}}));
        // After "No", no spelling of the folder is asked about again.
        for (const QString& spelling : {GAME + QStringLiteral("/"), QStringLiteral("\\GAMES\\gta san andreas")})
            f.commands.offer_cleo_install_for_folder(spelling);
        // Still the one question from before: a trailing slash, backslashes and other letter case
        // all lead to the same remembered folder.
        QCOMPARE(f.window.events.size(), 1);
        QVERIFY(f.window.scriptedCleo.installs.isEmpty());
    }

    // Rows with the scripted result of an installation and the events it should bring. The backup
    // path is added to the box text in the first row alone, where the result has one. A failure
    // gives a warning and no log line.
    void theOfferReportsTheInstallation_data()
    {
        QTest::addColumn<CleoInstallResult>("result");
        QTest::addColumn<QList<Shown>>("expected");

        QTest::newRow("replaced a script")
            << CleoInstallResult {true, "CLEO Korvane was installed successfully.", "/g/CLEO/b.cs.bak"}
            << QList<Shown> {{"inform", "CLEO Korvane", "CLEO Korvane was installed successfully.\n\nPrevious script backup:\n/g/CLEO/b.cs.bak"},
                   {"log", "success", "CLEO Korvane installed.", 1}};
        QTest::newRow("no backup")
            << CleoInstallResult {true, "CLEO Korvane is already installed and up to date.", std::nullopt}
            << QList<Shown> {{"inform", "CLEO Korvane", "CLEO Korvane is already installed and up to date."},
                   {"log", "success", "CLEO Korvane installed.", 1}};
        QTest::newRow("failure")
            << CleoInstallResult {false, "The application cannot write to the GTA folder. Run it as administrator or move the game to a writable folder.", std::nullopt}
            << QList<Shown> {{"warn", "CLEO Korvane",
                   "The application cannot write to the GTA folder. Run it as administrator or move the game to a writable folder."}};
    }

    void theOfferReportsTheInstallation()
    {
        QFETCH(CleoInstallResult, result);
        QFETCH(QList<Shown>, expected);
        Fixture f;
        f.window.scriptedCleo.set(GAME, CleoState::missing_script);
        f.window.scriptedCleo.installResult = result;
        // One "yes", so that the offer goes on to the installation.
        f.window.scriptedPrompts.answers = {true};

        f.commands.offer_cleo_install_for_folder(GAME);

        // The table is filled before the fixture exists and so cannot hold the address of its
        // window. The boxes get it here as parent; log lines have none.
        for (Shown& shown : expected)
            shown.parent = shown.kind == QLatin1String("log") ? nullptr : &f.window.widget;
        // Skips the question itself, which comes first.
        QCOMPARE(f.window.events.mid(1), expected);
        QCOMPARE(f.window.scriptedCleo.installs, QStringList {GAME});
        // A failure counts as asked too.
        f.commands.offer_cleo_install_for_folder(GAME);
        // Counts over both calls, so the second one added no question.
        QCOMPARE(f.window.of_kind("ask").size(), 1);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this source file,
// and it has to come after the class.
QTEST_MAIN(AccountCommandsTest)
#include "account_commands_test.moc"
