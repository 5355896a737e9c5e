/*
 * Drives AddAccountDialog and PasswordDialog through their own widgets and checks what the user
 * would see. A FakeAccountWindow takes the place of the main window: scriptedCleo supplies the
 * state of a folder, scriptedPrompts supplies the answers to pickers and questions, and what the
 * dialog shows or logs lands in window.events in order. A test typically scripts the states,
 * builds the dialog, acts on it and compares the event list. The first folder check waits for the
 * event loop, so a test that relies on it has to wait as well, while others run the check or click
 * a button directly.
 */
#include "ui/accounts/add_account_dialog.h"
#include "ui/accounts/password_dialog.h"

#include "account_test_host.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using korvane::integration::CleoInstallResult;
using korvane::integration::CleoState;
using korvane::testing::FakeAccountWindow;
using korvane::testing::Shown;
using korvane::ui::AddAccountDialog;
using korvane::ui::PasswordDialog;

// QTest keeps the cells of a data table as meta-type values, so the types used in addColumn and
// QFETCH are declared here. Declaring Shown also covers the QList<Shown> column of the install
// test.
Q_DECLARE_METATYPE(CleoState)
Q_DECLARE_METATYPE(CleoInstallResult)
Q_DECLARE_METATYPE(Shown)

namespace {

// Its state is whatever a test sets for it in scriptedCleo, so the same path can be ready in one
// test and without a script in the next.
const QString GAME = QStringLiteral("/games/GTA San Andreas");

// QIcon has no equality operator. Copies of one icon share a cache key, so this tells whether a
// button carries a copy of that very icon, not whether two icons look alike.
bool same_icon(const QIcon& a, const QIcon& b)
{
    return a.cacheKey() == b.cacheKey();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row.
class AccountDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void okChecksTheFieldsInOrder_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<CleoState>("state");
        QTest::addColumn<QString>("toastTitle"); // empty: accepted
        QTest::addColumn<QString>("toastText");
        QTest::addColumn<int>("timeout");

        const QString complete = QStringLiteral("Complete nickname and password.");
        const QString invalid = QStringLiteral("The selected folder is not a valid GTA SA/SA:MP installation.");
        // Both the nickname and the folder are empty here, and the expected toast is the one about
        // the nickname. This row is what pins the order of the checks: swapping them would give
        // "Select the GTA folder first." instead.
        QTest::newRow("empty nickname, no folder") << "" << "secret" << "" << CleoState::ready << "Error" << complete << 3000;
        QTest::newRow("blank nickname") << "   " << "secret" << GAME << CleoState::ready << "Error" << complete << 3000;
        QTest::newRow("blank password") << "Ion" << " \t " << GAME << CleoState::ready << "Error" << complete << 3000;
        QTest::newRow("no folder") << "Ion" << "secret" << "" << CleoState::ready << "Error"
                                   << "Select the GTA folder first." << 3000;
        // The fields are complete and a folder is set, so this is the last check to fail. Its
        // toast stays for 4500 ms rather than the 3000 ms of the others.
        QTest::newRow("invalid folder") << "Ion" << "secret" << GAME << CleoState::invalid_folder << "Invalid folder"
                                        << invalid << 4500;
        // None of these states blocks the account, not even missing requirements, since a timer
        // login remains possible without CLEO. The blanks around the nickname and password are
        // there to show that the check leaves the field text untrimmed.
        for (const CleoState state : {CleoState::missing_requirements, CleoState::missing_script, CleoState::bundle_missing,
                 CleoState::ready_unverified, CleoState::ready, CleoState::outdated}) {
            QTest::newRow(korvane::integration::cleo_state_name(state).data())
                << " Ion " << " secret " << GAME << state << "" << "" << 0;
        }
    }

    void okChecksTheFieldsInOrder()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, password);
        QFETCH(QString, folder);
        QFETCH(CleoState, state);
        QFETCH(QString, toastTitle);
        QFETCH(QString, toastText);
        QFETCH(int, timeout);

        FakeAccountWindow window;
        // The dialog opens on a ready folder in each row. If OK relied on a remembered state, the
        // "invalid folder" row would be accepted.
        window.scriptedCleo.set(GAME, CleoState::ready);
        AddAccountDialog dialog(&window.widget, window, folder, QStringLiteral("#4a90e2"));
        // The folder's state at OK counts, not the one it had when the dialog opened.
        window.scriptedCleo.set(GAME, state);
        dialog.nickname_input()->setText(nickname);
        dialog.password_input()->setText(password);
        // The spy has to exist before the click, because click() runs the whole check before it
        // returns.
        QSignalSpy accepted(&dialog, &QDialog::accepted);

        dialog.btn_ok()->click();

        if (toastTitle.isEmpty()) {
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(window.events.isEmpty());
        } else {
            QCOMPARE(accepted.count(), 0);
            // Comparing the full list also proves that one failure gives one toast: with two
            // faults in the fields, the second is not reported. The toast's parent must be the
            // dialog itself, not the window behind it.
            QCOMPARE(window.events, (QList<Shown>{{"toast", toastTitle, toastText, timeout, &dialog}}));
        }
        // Neither the fields nor the folder are touched by a check.
        QCOMPARE(dialog.nickname_input()->text(), nickname);
        QCOMPARE(dialog.selected_folder(), folder);
    }

    void theStatusLineFollowsTheFolderState_data()
    {
        QTest::addColumn<CleoState>("state");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("action"); // empty: hidden

        QTest::newRow("ready") << CleoState::ready << QStringList() << "✓ CLEO Korvane ready" << "#98c379" << "";
        // An unverified script reads the same as a verified one, and neither state offers a
        // button.
        QTest::newRow("ready_unverified") << CleoState::ready_unverified << QStringList() << "✓ CLEO Korvane ready"
                                          << "#98c379" << "";
        QTest::newRow("outdated") << CleoState::outdated << QStringList()
                                  << "↻ A different CLEO Korvane script is installed" << "#e5c07b" << "Update";
        QTest::newRow("missing_script") << CleoState::missing_script << QStringList()
                                        << "⚠ CLEO Korvane is not installed. Timer login will be used instead."
                                        << "#e5c07b" << "Install Korvane";
        // The missing names are joined with a comma and a blank, so one name stands alone and two
        // become "CLEO.asi, CLEO\IniFiles.cleo".
        QTest::newRow("one requirement missing")
            << CleoState::missing_requirements << QStringList {"SAMPFUNCS.asi"}
            << "⚠ CLEO Korvane is unavailable. Missing: SAMPFUNCS.asi" << "#e5c07b" << "View requirements";
        QTest::newRow("two requirements missing")
            << CleoState::missing_requirements << QStringList {"CLEO.asi", "CLEO\\IniFiles.cleo"}
            << "⚠ CLEO Korvane is unavailable. Missing: CLEO.asi, CLEO\\IniFiles.cleo" << "#e5c07b" << "View requirements";
        QTest::newRow("bundle_missing")
            << CleoState::bundle_missing << QStringList()
            << "⚠ CLEO Korvane is unavailable for this installation. Timer login will be used instead." << "#e06c75" << "";
        // A missing file is given here on purpose: the text for an invalid folder must not list
        // it.
        QTest::newRow("invalid_folder") << CleoState::invalid_folder << QStringList {"samp.exe"}
                                        << "The selected folder is not a valid GTA SA/SA:MP installation." << "#e06c75"
                                        << "";
    }

    void theStatusLineFollowsTheFolderState()
    {
        QFETCH(CleoState, state);
        QFETCH(QStringList, missing);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QFETCH(QString, action);

        FakeAccountWindow window;
        // scriptedCleo takes standard strings, while the table column holds a QStringList.
        std::vector<std::string> names;
        for (const QString& name : missing)
            names.push_back(name.toStdString());
        window.scriptedCleo.set(GAME, state, names);
        AddAccountDialog dialog(&window.widget, window, GAME, QStringLiteral("#4a90e2"));
        dialog.show();
        // The check runs once the dialog's event loop has started.
        QCOMPARE(window.scriptedCleo.statusQueries, 0);
        // QTRY_COMPARE runs the event loop until the count matches or time runs out. The plain
        // comparison before it runs no events, which is how the pair shows that the check was put
        // off until after show().
        QTRY_COMPARE(window.scriptedCleo.statusQueries, 1);

        QCOMPARE(dialog.cleo_status_label()->text(), text);
        QCOMPARE(dialog.cleo_status_label()->styleSheet(), QStringLiteral("color: %1; font-size: 12px;").arg(colour));
        // isVisible() is true only when the parents are shown too, so this comparison depends on
        // the show() above.
        QCOMPARE(dialog.cleo_action_btn()->isVisible(), !action.isEmpty());
        if (!action.isEmpty())
            QCOMPARE(dialog.cleo_action_btn()->text(), action);
        QCOMPARE(dialog.folder_label()->text(), GAME);
    }

    void anEmptyDefaultFolderChecksNothingUntilAFolderIsPicked()
    {
        FakeAccountWindow window;
        AddAccountDialog dialog(&window.widget, window, QString(), QStringLiteral("#4a90e2"));
        dialog.show();
        // Nothing can be waited for when no check is expected, so the event loop gets a short
        // while in which a wrongly queued one would run and be counted.
        QTest::qWait(20);
        QCOMPARE(window.scriptedCleo.statusQueries, 0);
        QVERIFY(window.events.isEmpty());
        QCOMPARE(dialog.folder_label()->text(), QStringLiteral("Not selected"));
        QCOMPARE(dialog.cleo_status_label()->text(), QStringLiteral("Select a GTA folder to check Korvane support."));
        QCOMPARE(dialog.cleo_status_label()->styleSheet(), QStringLiteral("color: #9aa0aa; font-size: 12px;"));
        QVERIFY(!dialog.cleo_action_btn()->isVisible());
    }

    void pickingAFolder()
    {
        FakeAccountWindow window;
        const QString other = QStringLiteral("/games/Other");
        const QString picked = QStringLiteral("/games/GTA San Andreas/");
        // The state is set without a trailing slash and the picker later returns the path with
        // one, so the two spellings must lead to the same state. The other folder gets no state
        // and is expected to count as invalid.
        window.scriptedCleo.set(GAME, CleoState::ready);
        AddAccountDialog dialog(&window.widget, window, QString(), QStringLiteral("#4a90e2"));
        // The answers are used up in order, one per click. An empty string is a cancelled picker.
        window.scriptedPrompts.folders = {QString(), other, picked};

        dialog.folder_btn()->click(); // cancelled
        dialog.folder_btn()->click(); // invalid
        // The cancelled pick leaves just its "pick" entry, without a toast. The invalid one leaves
        // a "pick" and then a "toast".
        QCOMPARE(window.events,
            (QList<Shown>{{"pick", "Select GTA folder", {}, 0, &dialog}, {"pick", "Select GTA folder", {}, 0, &dialog},
                {"toast", "Invalid folder", "The selected folder is not a valid GTA SA/SA:MP installation.", 4500, &dialog}}));
        // A refused folder is not kept, so the dialog is still as it was before the first click:
        // no folder, no label text and no status.
        QCOMPARE(dialog.selected_folder(), QString());
        QCOMPARE(dialog.folder_label()->text(), QStringLiteral("Not selected"));
        QVERIFY(!dialog.current_cleo_status());

        window.events.clear();
        dialog.folder_btn()->click();
        // Kept exactly as the picker gave it.
        QCOMPARE(dialog.selected_folder(), picked);
        QCOMPARE(dialog.folder_label()->text(), picked);
        QCOMPARE(dialog.cleo_status_label()->text(), QStringLiteral("✓ CLEO Korvane ready"));
        // Clearing the events does not reset this counter, so it covers the three clicks together.
        QCOMPARE(window.scriptedCleo.statusQueries, 3);
    }

    // The memory of folders already asked about is in the window, not in the dialog, so it has to
    // outlast each dialog built here. The test makes one offer, reopens the folder under six
    // spellings, and then moves to a second folder.
    void theOfferIsMadeOncePerFolderWhateverItsSpelling()
    {
        FakeAccountWindow window;
        window.scriptedCleo.set(GAME, CleoState::missing_script);
        {
            // The inner scope destroys this dialog before the next ones open, so a later silence
            // cannot come from state kept in it.
            AddAccountDialog first(&window.widget, window, GAME, QStringLiteral("#4a90e2"));
            first.show();
            // No answer is scripted, which here counts as "No". The offer follows the delayed
            // first check, hence the wait.
            QTRY_COMPARE(window.of_kind("ask").size(), 1);
            const Shown asked = window.of_kind("ask").first();
            QCOMPARE(asked.title, QStringLiteral("Enable CLEO Korvane?"));
            QCOMPARE(asked.text, QStringLiteral("This GTA folder supports CLEO Korvane, but korvane.cs is not installed.\n\n"
                                                "Install it now? The saved timer remains available as a fallback."));
            QCOMPARE(asked.parent, &first);
            // "No" leaves the installation on the button, which installs without asking again.
            QVERIFY(window.scriptedCleo.installs.isEmpty());
            QCOMPARE(first.cleo_action_btn()->text(), QStringLiteral("Install Korvane"));
            QVERIFY(first.cleo_action_btn()->isVisible());
        }

        // Gives a path that climbs from the current directory, such as "../../games/GTA San
        // Andreas" when run from /home/ion. It matches the remembered folder only if it is made
        // absolute first.
        const QString relative = QDir::current().relativeFilePath(GAME);
        // Each spelling differs in one way: none, letter case, extra slashes, backslashes, dot
        // segments or being relative. In the fifth, "./" drops out and "x/.." cancels itself,
        // which leaves /games/GTA San Andreas.
        for (const QString& spelling : {GAME, QStringLiteral("/GAMES/gta san andreas"), GAME + QStringLiteral("//"),
                 QStringLiteral("\\games\\GTA San Andreas\\"), QStringLiteral("/games/./x/../GTA San Andreas"), relative}) {
            AddAccountDialog again(&window.widget, window, spelling, QStringLiteral("#4a90e2"));
            again.show();
            // Waiting for the status, and not for a missing question, makes sure the check has
            // run. Otherwise the count below could pass simply because nothing had happened yet.
            QTRY_VERIFY(again.current_cleo_status().has_value());
            QCOMPARE(again.current_cleo_status()->state, CleoState::missing_script);
            QVERIFY2(window.of_kind("ask").size() == 1, qPrintable(spelling));
        }
        // Seven dialogs have been opened by now, and they share a single remembered folder.
        QCOMPARE(window.promptedFolders.size(), 1);

        // Another folder is asked about, and "Yes" installs.
        const QString second = QStringLiteral("/games/Second");
        window.scriptedCleo.set(second, CleoState::missing_script);
        window.scriptedPrompts.answers = {true};
        window.scriptedPrompts.folders = {second};
        // This dialog is never shown: the click picks the folder, checks it, asks and installs
        // before it returns, so no waiting is needed.
        AddAccountDialog dialog(&window.widget, window, QString(), QStringLiteral("#4a90e2"));
        dialog.folder_btn()->click();
        QCOMPARE(window.of_kind("ask").size(), 2);
        QCOMPARE(window.scriptedCleo.installs, QStringList {second});
        // The folder was set as missing its script, so this text needs a fresh look at the folder
        // after the installation.
        QCOMPARE(dialog.cleo_status_label()->text(), QStringLiteral("✓ CLEO Korvane ready"));
    }

    void installReportsItsResult_data()
    {
        QTest::addColumn<CleoInstallResult>("result");
        QTest::addColumn<QList<Shown>>("expected"); // parents filled in by the test

        // With a backup path, the message gains a blank line, a heading and the path. The "log"
        // entry uses the same fields as a box, with the level in the place of the title.
        QTest::newRow("replaced a script")
            << CleoInstallResult {true, "CLEO Korvane was installed successfully.", "/g/CLEO/korvane.backup-1.cs.bak"}
            << QList<Shown> {{"inform", "CLEO Korvane",
                                 "CLEO Korvane was installed successfully.\n\nPrevious script backup:\n/g/CLEO/korvane.backup-1.cs.bak"},
                   {"log", "success", "CLEO Korvane installed.", 1}};
        QTest::newRow("fresh install")
            << CleoInstallResult {true, "CLEO Korvane was installed successfully.", std::nullopt}
            << QList<Shown> {{"inform", "CLEO Korvane", "CLEO Korvane was installed successfully."},
                   {"log", "success", "CLEO Korvane installed.", 1}};
        QTest::newRow("already up to date")
            << CleoInstallResult {true, "CLEO Korvane is already installed and up to date.", std::nullopt}
            << QList<Shown> {{"inform", "CLEO Korvane", "CLEO Korvane is already installed and up to date."},
                   {"log", "success", "CLEO Korvane installed.", 1}};
        // A failure shows the result's own message as a warning and writes no success entry to the
        // log.
        QTest::newRow("failure")
            << CleoInstallResult {false, "Missing requirements: SAMPFUNCS.asi", std::nullopt}
            << QList<Shown> {{"warn", "CLEO Korvane", "Missing requirements: SAMPFUNCS.asi"}};
    }

    void installReportsItsResult()
    {
        QFETCH(CleoInstallResult, result);
        QFETCH(QList<Shown>, expected);

        FakeAccountWindow window;
        window.scriptedCleo.set(GAME, CleoState::outdated);
        window.scriptedCleo.installResult = result;
        AddAccountDialog dialog(&window.widget, window, GAME, QStringLiteral("#4a90e2"));
        // Runs the check at once, so the button is ready without showing the dialog or running the
        // event loop. With false, the check makes no offer.
        dialog.inspect_cleo_support(false);
        QCOMPARE(dialog.cleo_action_btn()->text(), QStringLiteral("Update"));
        // A failed installation leaves a folder without a script: its re-inspection must not ask.
        if (!result.success)
            window.scriptedCleo.set(GAME, CleoState::missing_script);

        dialog.cleo_action_btn()->click();

        // The data function ran before this dialog existed, so the parent is filled in here: the
        // dialog for a box, null for a log entry, which has no window.
        for (Shown& shown : expected)
            shown.parent = shown.kind == QLatin1String("log") ? nullptr : &dialog;
        QCOMPARE(window.events, expected);
        // The click must install once, and in the folder that was selected.
        QCOMPARE(window.scriptedCleo.installs, QStringList {GAME});
        // Re-inspected without an offer, even when the folder is now without a script.
        QCOMPARE(dialog.cleo_status_label()->text(), result.success ? QStringLiteral("✓ CLEO Korvane ready")
                                                                    : QStringLiteral("⚠ CLEO Korvane is not installed. Timer login will be used instead."));
        QVERIFY(window.of_kind("ask").isEmpty());
    }

    void theRequirementsButtonListsTheMissingFilesAndInstallsNothing()
    {
        FakeAccountWindow window;
        window.scriptedCleo.set(GAME, CleoState::missing_requirements, {"CLEO.asi", "SAMPFUNCS.asi"});
        AddAccountDialog dialog(&window.widget, window, GAME, QStringLiteral("#4a90e2"));
        dialog.inspect_cleo_support(false);

        // The same button serves several states. For missing requirements it opens an explanation,
        // where "Update" and "Install Korvane" would start an installation.
        dialog.cleo_action_btn()->click();

        // "Required" is the full list of three files whatever the state, while "Missing" repeats
        // the two names set above. Their order is part of the comparison.
        QCOMPARE(window.events, (QList<Shown>{{"inform", "CLEO Korvane requirements",
                                    "Required:\n• CLEO.asi\n• SAMPFUNCS.asi\n• CLEO\\IniFiles.cleo\n\n"
                                    "Missing:\n• CLEO.asi\n• SAMPFUNCS.asi",
                                    0, &dialog}}));
        QVERIFY(window.scriptedCleo.installs.isEmpty());
    }

    void theEyeShowsAndMasksThePassword()
    {
        FakeAccountWindow window;
        AddAccountDialog add(&window.widget, window, QString(), QStringLiteral("#4a90e2"));
        PasswordDialog change(QStringLiteral("Ion"));
        // Lets both dialogs go through the same steps. The entries are plain pointers into the two
        // dialogs above, which live until the end of the test.
        const struct {
            QLineEdit* field;
            QPushButton* eye;
            const korvane::ui::PasswordEyeIcons* icons;
        } dialogs[] = {{add.password_input(), add.toggle_btn(), &add.icons()},
            {change.line_edit(), change.toggle_btn(), &change.icons()}};

        for (const auto& dialog : dialogs) {
            QCOMPARE(dialog.field->echoMode(), QLineEdit::Password);
            QVERIFY(dialog.eye->isCheckable() && !dialog.eye->isChecked());
            QVERIFY(same_icon(dialog.eye->icon(), dialog.icons->show));
            QCOMPARE(dialog.eye->toolTip(), QStringLiteral("Show/hide password"));
            // Were the two icons the same, the icon comparisons around this one would hold even if
            // the button never changed.
            QVERIFY(!same_icon(dialog.icons->show, dialog.icons->hide));

            dialog.eye->click();
            QCOMPARE(dialog.field->echoMode(), QLineEdit::Normal);
            QVERIFY(same_icon(dialog.eye->icon(), dialog.icons->hide));

            // The second click has to undo the first completely, bringing back both the masking
            // and the icon.
            dialog.eye->click();
            QCOMPARE(dialog.field->echoMode(), QLineEdit::Password);
            QVERIFY(same_icon(dialog.eye->icon(), dialog.icons->show));
        }
    }

    // Return in a QDialog can trigger a push button other than OK. If it reached the eye, the
    // password would be revealed, so the test checks the masking and the button state as well as
    // the acceptance.
    void enterInThePasswordFieldAcceptsAndKeepsItMasked()
    {
        FakeAccountWindow window;
        // Return goes through the same checks as OK, so the add dialog needs a usable folder and a
        // nickname. The password comes from the typed keys.
        window.scriptedCleo.set(GAME, CleoState::ready);
        AddAccountDialog add(&window.widget, window, GAME, QStringLiteral("#4a90e2"));
        add.nickname_input()->setText(QStringLiteral("Ion"));
        PasswordDialog change(QStringLiteral("Ion"));
        const struct {
            QDialog* dialog;
            QLineEdit* field;
            QPushButton* eye;
        } dialogs[] = {{&add, add.password_input(), add.toggle_btn()}, {&change, change.line_edit(), change.toggle_btn()}};

        for (const auto& entry : dialogs) {
            entry.dialog->show();
            // The dialog must be on screen before the field is given the focus and receives its
            // keys.
            QVERIFY(QTest::qWaitForWindowExposed(entry.dialog));
            entry.field->setFocus();
            QSignalSpy accepted(entry.dialog, &QDialog::accepted);
            QTest::keyClicks(entry.field, QStringLiteral("s3cret"));
            QTest::keyClick(entry.field, Qt::Key_Return);
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(entry.field->echoMode(), QLineEdit::Password);
            QVERIFY(!entry.eye->isChecked());
        }
        QCOMPARE(change.get_password(), QStringLiteral("s3cret"));
    }

    void thePasswordDialogTrimsAndShowsTheNicknameAsPlainText()
    {
        // A QLabel guesses the format of its text by default and would turn these tags into bold
        // type. The text and the plain format are checked together for that reason.
        const QString nickname = QStringLiteral("<b>Ion</b>");
        PasswordDialog dialog(nickname);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Change password"));
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        // With exactly one label, first() below is certain to be the one with the nickname.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("Enter new password for account '<b>Ion</b>':"));
        QCOMPARE(labels.first()->textFormat(), Qt::PlainText);

        // The first entry names std::pair so that the type of the list can be deduced; the braces
        // after it follow that type. Outer blanks go and the inner one stays. Unlike the add
        // dialog, this one accepts a blank password and returns an empty string.
        for (const auto& [typed, expected] : {std::pair {"  new pass\t", "new pass"}, {"   ", ""}, {"", ""}}) {
            dialog.line_edit()->setText(QString::fromUtf8(typed));
            QSignalSpy accepted(&dialog, &QDialog::accepted);
            dialog.btn_ok()->click();
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(dialog.get_password(), QString::fromUtf8(expected));
        }
        // Cancel is checked on the same dialog, after three acceptances, so the spy is created
        // here to count just this click.
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        dialog.btn_cancel()->click();
        QCOMPARE(rejected.count(), 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccountDialogsTest)
#include "account_dialogs_test.moc"
