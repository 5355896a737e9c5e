/*
 * Drives the CLEO card of the settings dialog through its buttons and checks the status line,
 * badge, install button and message boxes that result. Most tests follow one path: script what
 * inspecting a folder reports, build the dialog on a recording host, click, then compare texts and
 * the list of inspected folders. The dialog inspects the stored folder while it is being
 * constructed, so the opening state must be scripted before that. A state scripted later shows
 * only once something causes a fresh inspection. One test uses the real service on actual files
 * instead of the scripted one.
 */
#include "ui/settings/settings_dialog.h"

#include "dialog_fixtures.h"

#include "support/cleo_fixture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace korvane::ui;
using korvane::integration::CleoInstallResult;
using korvane::integration::CleoState;
using korvane::testing::cleo_status;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::RecordingHost;
using korvane::testing::ScriptedServices;

namespace {

const QString GAME = QStringLiteral("/games/GTA San Andreas");

// Builds the exact sheet text expected on the badge. The colour is needed in two spellings, hex
// for the text and decimal for the translucent fill and border, and callers must keep the two in
// step: #98c379 goes with 152, 195, 121. The sheets are compared as strings, so spacing and the
// closing newline count too.
QString badge_sheet(const char* color, const char* rgb)
{
    return QStringLiteral("QLabel#statusBadge { color: %1; background-color: rgba(%2, 28); border: 1px solid "
                          "rgba(%2, 110); border-radius: 12px; padding: 2px 9px; font-size: 10px; font-weight: 800; "
                          "letter-spacing: 0.7px; }\n")
        .arg(QLatin1String(color), QLatin1String(rgb));
}

// Notes the text format of every message box shown while it exists; the box itself is left to a
// MessageBoxWatcher.
class BoxFormats : public QObject {
public:
    // A filter on the application object sees the events of every widget, so a box created inside
    // the dialog's own code is caught without a pointer to it. The destructor takes the filter off
    // again, which keeps it from outliving this object.
    BoxFormats() { qApp->installEventFilter(this); }
    ~BoxFormats() override { qApp->removeEventFilter(this); }
    BoxFormats(const BoxFormats&) = delete;
    BoxFormats& operator=(const BoxFormats&) = delete;
    QList<Qt::TextFormat> formats;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // By the Show event the code that opens the box has had its chance to set the format.
        // Reading it when the box is created would only give the default.
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                formats.append(box->textFormat());
        }
        // The base class answers false, so the event travels on and the box opens as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Keeps the host and the scripted services of one test together, with `folder` as the stored game
// folder. Declare it before the dialog: the dialog works on both members and has to be destroyed
// first.
struct CardFixture {
    explicit CardFixture(const QString& folder = GAME) : host({{QStringLiteral("samp_path"), folder}}) {}
    RecordingHost host;
    ScriptedServices services;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class SettingsCleoCardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCardShowsTheFolderState_data()
    {
        // The state travels as an int and is cast back in the test, so the table needs no meta
        // type for CleoState.
        QTest::addColumn<int>("state");
        // Five of the seven rows set this flag to the opposite of installEnabled, as "outdated"
        // does with false and true. A button that merely copied the flag would fail there; the
        // state has to decide.
        QTest::addColumn<bool>("canInstall");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("statusSheet");
        QTest::addColumn<QString>("badgeText");
        QTest::addColumn<QString>("badgeSheet");
        QTest::addColumn<QString>("installText");
        QTest::addColumn<bool>("installEnabled");

        const QString green = QStringLiteral("color: #98c379;");
        const QString yellow = QStringLiteral("color: #e5c07b;");
        QTest::newRow("ready") << int(CleoState::ready) << true << "✓ the message" << green << "READY"
                               << badge_sheet("#98c379", "152, 195, 121") << "Repair installation" << true;
        QTest::newRow("ready, not verified") << int(CleoState::ready_unverified) << false << "✓ the message" << green
                                             << "READY" << badge_sheet("#98c379", "152, 195, 121")
                                             << "Repair installation" << false;
        QTest::newRow("outdated") << int(CleoState::outdated) << false << "↻ the message" << yellow << "UPDATE"
                                  << badge_sheet("#e5c07b", "229, 192, 123") << "Update Korvane" << true;
        QTest::newRow("script missing") << int(CleoState::missing_script) << false << "⚠ the message" << yellow
                                        << "NOT INSTALLED" << badge_sheet("#e5c07b", "229, 192, 123")
                                        << "Install Korvane" << true;
        // The one row where the scripted message is not shown: the card writes its own sentence
        // and joins the missing names with a comma. The other rows get the same two names and must
        // leave them out.
        QTest::newRow("requirements missing")
            << int(CleoState::missing_requirements) << true
            << "⚠ CLEO Korvane is unavailable. Missing: CLEO.asi, SAMPFUNCS.asi" << yellow << "SETUP"
            << badge_sheet("#e5c07b", "229, 192, 123") << "Install Korvane" << false;
        QTest::newRow("program's copy missing") << int(CleoState::bundle_missing) << true << "✕ the message"
                                                << "color: #e06c75;" << "ERROR"
                                                << badge_sheet("#e06c75", "224, 108, 117") << "Install Korvane" << false;
        // The message stands without a leading symbol here, unlike in the rows above.
        QTest::newRow("invalid folder") << int(CleoState::invalid_folder) << true << "the message" << "color: #9aa0aa;"
                                        << "UNAVAILABLE" << badge_sheet("#9aa0aa", "154, 160, 170")
                                        << "Install Korvane" << false;
    }

    void theCardShowsTheFolderState()
    {
        QFETCH(int, state);
        QFETCH(bool, canInstall);
        QFETCH(QString, statusText);
        QFETCH(QString, statusSheet);
        QFETCH(QString, badgeText);
        QFETCH(QString, badgeSheet);
        QFETCH(QString, installText);
        QFETCH(bool, installEnabled);

        CardFixture fixture;
        // Must come before the dialog, whose constructor already inspects GAME and fills the card.
        fixture.services.cleo.states[GAME] =
            cleo_status(CleoState(state), "the message", {"CLEO.asi", "SAMPFUNCS.asi"}, canInstall);
        const SettingsDialog dialog(fixture.host, &fixture.host.window, fixture.services.services());

        QCOMPARE(dialog.cleo_status_label()->text(), statusText);
        QCOMPARE(dialog.cleo_status_label()->styleSheet(), statusSheet);
        QVERIFY(dialog.cleo_status_label()->wordWrap());
        QCOMPARE(dialog.cleo_badge()->text(), badgeText);
        QCOMPARE(dialog.cleo_badge()->styleSheet(), badgeSheet);
        QCOMPARE(dialog.cleo_install_button()->text(), installText);
        QCOMPARE(dialog.cleo_install_button()->isEnabled(), installEnabled);
        // Holds in every row: asking what is required has to work even when installing is not
        // possible.
        QVERIFY(dialog.cleo_requirements_button()->isEnabled());
    }

    void withoutAFolderTheCardIsUnavailable()
    {
        RecordingHost host;
        ScriptedServices services;
        const SettingsDialog dialog(host, &host.window, services.services());
        // This is a list with one empty entry, not an empty list: the dialog asks the service once
        // even when no folder is stored. The card's text comes from that answer.
        QCOMPARE(services.cleo.inspected, QStringList{QString()});
        QCOMPARE(dialog.cleo_status_label()->text(), QStringLiteral("Select a valid GTA folder."));
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("UNAVAILABLE"));
        QCOMPARE(dialog.cleo_install_button()->text(), QStringLiteral("Install Korvane"));
        QVERIFY(!dialog.cleo_install_button()->isEnabled());
    }

    void refreshInspectsTheFolderAgain()
    {
        CardFixture fixture;
        fixture.services.cleo.states[GAME] = cleo_status(CleoState::missing_script, "The Korvane script can be installed.");
        SettingsDialog dialog(fixture.host, &fixture.host.window, fixture.services.services());
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("NOT INSTALLED"));

        // Changing the script alone leaves the card as it was; only the click makes the dialog ask
        // again.
        fixture.services.cleo.states[GAME] = cleo_status(CleoState::ready, "CLEO Korvane is ready.");
        QTest::mouseClick(dialog.cleo_refresh_button(), Qt::LeftButton);
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("READY"));
        QCOMPARE(dialog.cleo_status_label()->text(), QStringLiteral("✓ CLEO Korvane is ready."));
        // One inspection from the constructor and one from the click. A third would mean that the
        // refresh does its work twice.
        QCOMPARE(fixture.services.cleo.inspected, (QStringList{GAME, GAME}));
    }

    void anInstall_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        // Empty when no earlier script was replaced. The box adds its backup paragraph only when
        // there is a value, so the row without one expects the bare message.
        QTest::addColumn<std::optional<std::string>>("backup");
        QTest::addColumn<QString>("boxText");

        QTest::newRow("installed, nothing replaced")
            << true << "CLEO Korvane was installed successfully." << std::optional<std::string>()
            << "CLEO Korvane was installed successfully.";
        QTest::newRow("installed over another script")
            << true << "CLEO Korvane was installed successfully."
            << std::optional<std::string>("/games/GTA San Andreas/CLEO/korvane.backup-20240102-030405.cs.bak")
            << "CLEO Korvane was installed successfully.\n\nPrevious script backup:\n"
               "/games/GTA San Andreas/CLEO/korvane.backup-20240102-030405.cs.bak";
        // Success does not imply that a backup was made; the box repeats the message alone, just
        // as for a first installation.
        QTest::newRow("already up to date") << true << "CLEO Korvane is already installed and up to date."
                                            << std::optional<std::string>()
                                            << "CLEO Korvane is already installed and up to date.";
        QTest::newRow("failed") << false
                                << "The application cannot write to the GTA folder. Run it as administrator or move "
                                   "the game to a writable folder."
                                << std::optional<std::string>()
                                << "The application cannot write to the GTA folder. Run it as administrator or move "
                                   "the game to a writable folder.";
    }

    void anInstall()
    {
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(std::optional<std::string>, backup);
        QFETCH(QString, boxText);

        CardFixture fixture;
        ScriptedServices& services = fixture.services;
        // The card starts at UPDATE, a badge that neither outcome leads to. If the refresh after
        // the attempt were dropped, the old badge would fail the comparison in the failed row as
        // well.
        services.cleo.states[GAME] = cleo_status(CleoState::outdated, "A different script is installed.");
        services.cleo.installResult = CleoInstallResult{success, message.toStdString(), backup};
        services.cleo.stateAfterInstall = success ? cleo_status(CleoState::ready, "CLEO Korvane is ready.")
                                                  : cleo_status(CleoState::missing_script, "The Korvane script can be installed.");
        // Has to exist before the click, because nobody is there to close the box that the click
        // opens.
        MessageBoxWatcher boxes;
        SettingsDialog dialog(fixture.host, &fixture.host.window, services.services());

        QTest::mouseClick(dialog.cleo_install_button(), Qt::LeftButton);

        QCOMPARE(services.cleo.installedInto, QStringList{GAME});
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().title, QStringLiteral("CLEO Korvane"));
        QCOMPARE(boxes.shown().front().text, boxText);
        QCOMPARE(boxes.shown().front().parent, &dialog);
        // Success leaves exactly one log entry. A failure is reported in the box alone, so the
        // host must have recorded nothing.
        QCOMPARE(fixture.host.calls,
            success ? QStringList{QStringLiteral("add_log success 'CLEO Korvane installed or repaired.' account='' visible=true")}
                    : QStringList{});
        // The card shows what the folder holds after the attempt, success or not.
        QCOMPARE(dialog.cleo_badge()->text(), success ? QStringLiteral("READY") : QStringLiteral("NOT INSTALLED"));
        // The constructor's inspection plus the one after the attempt.
        QCOMPARE(services.cleo.inspected.size(), 2);
    }

    void theRequirementsBoxListsWhatIsMissingNow_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<std::vector<std::string>>("missing");
        QTest::addColumn<QString>("missingText");
        QTest::newRow("nothing missing") << GAME << std::vector<std::string>{} << "• None";
        QTest::newRow("no folder") << QString() << std::vector<std::string>{} << "• None";
        // These two names are not among the three fixed requirements in the upper part of the box.
        // They can only come from the inspection, so the lower part is not merely a filtered copy
        // of the upper one.
        QTest::newRow("not a game folder") << GAME << std::vector<std::string>{"gta_sa.exe", "samp.exe"}
                                           << "• gta_sa.exe\n• samp.exe";
        QTest::newRow("one requirement") << GAME << std::vector<std::string>{"CLEO\\IniFiles.cleo"}
                                         << "• CLEO\\IniFiles.cleo";
    }

    void theRequirementsBoxListsWhatIsMissingNow()
    {
        QFETCH(QString, folder);
        QFETCH(std::vector<std::string>, missing);
        QFETCH(QString, missingText);

        CardFixture fixture(folder);
        // No state is scripted yet, so the opening inspection knows of no missing files. A box
        // that reused that result would say "• None" in the last two rows and fail.
        SettingsDialog dialog(fixture.host, &fixture.host.window, fixture.services.services());
        // Changed after the last refresh: the box inspects the folder afresh.
        if (!folder.isEmpty())
            fixture.services.cleo.states[folder] = cleo_status(CleoState::missing_requirements, "", missing, false);
        MessageBoxWatcher boxes;

        QTest::mouseClick(dialog.cleo_requirements_button(), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().title, QStringLiteral("CLEO Korvane requirements"));
        QCOMPARE(boxes.shown().front().text,
            QStringLiteral("Required in the selected GTA folder:\n• CLEO.asi\n• SAMPFUNCS.asi\n• CLEO\\IniFiles.cleo\n\n"
                           "Currently missing:\n")
                + missingText);
        // The constructor and the click account for one inspection each, also when the folder is
        // empty.
        QCOMPARE(fixture.services.cleo.inspected.size(), 2);
    }

    void theCardFollowsTheChosenFolderNotTheSavedOne()
    {
        // Both folders have a state that enables the install button, so the click works either way
        // and only the target tells them apart.
        CardFixture fixture(QStringLiteral("/saved"));
        fixture.services.cleo.states[QStringLiteral("/saved")] = cleo_status(CleoState::ready, "ready");
        // The choice depends on this entry: a folder without a scripted state counts as invalid
        // and would be refused, leaving /saved in use.
        fixture.services.cleo.states[GAME] = cleo_status(CleoState::missing_script, "installable");
        fixture.services.folders.answer = GAME;
        MessageBoxWatcher boxes;
        SettingsDialog dialog(fixture.host, &fixture.host.window, fixture.services.services());
        QTest::mouseClick(dialog.folder_button(), Qt::LeftButton);
        // Save was not pressed, so the configuration still says /saved. The installation has to go
        // by the dialog's working copy.
        QTest::mouseClick(dialog.cleo_install_button(), Qt::LeftButton);
        QCOMPARE(fixture.services.cleo.installedInto, QStringList{GAME});
    }

    void theRealInspectionAndInstallerMeetInTheCard()
    {
        // The program's own copy of the script beside the test, as the build puts it.
        const korvane::testing::CleoFixture game;
        // Adds the game and its requirements but no script, which is why the card opens with NOT
        // INSTALLED and an install button that can be used.
        game.add_game_and_requirements();
        const QString folder = QString::fromStdString(game.folder());
        RecordingHost host({{QStringLiteral("samp_path"), folder}});
        MessageBoxWatcher boxes;
        // Declared before the dialog, which is given a pointer to it, so the service outlives its
        // user. No other service is passed, so this test must not press the colour or folder
        // buttons.
        korvane::integration::SystemCleoService cleo;
        SettingsDialog dialog(host, &host.window, korvane::ui::DialogServices{&cleo});
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("NOT INSTALLED"));

        QTest::mouseClick(dialog.cleo_install_button(), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1);
        // The folder held no script to replace, so the text ends without a backup paragraph.
        QCOMPARE(boxes.shown().front().text, QStringLiteral("CLEO Korvane was installed successfully."));
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("READY"));
        QCOMPARE(dialog.cleo_install_button()->text(), QStringLiteral("Repair installation"));
        // The fixture answers "<missing>" for a file that is not there, so this proves that the
        // script reached the disk and not just that the card says so.
        QVERIFY(game.content("CLEO/korvane.cs") != "<missing>");
    }

    void folderNamesAreNeverTakenForMarkup()
    {
        // Qt's automatic text format would take the tags for bold type and drop them from the
        // text. The name must reach the user as it is written.
        const QString folder = QStringLiteral("/games/<b>GTA</b>");
        CardFixture fixture(folder);
        fixture.services.cleo.installResult = CleoInstallResult{false,
            "CLEO Korvane could not be installed: cannot write /games/<b>GTA</b>/CLEO", std::nullopt};
        MessageBoxWatcher boxes;
        BoxFormats formats;
        SettingsDialog dialog(fixture.host, &fixture.host.window, fixture.services.services());
        QCOMPARE(dialog.folder_label()->textFormat(), Qt::PlainText);
        QTest::mouseClick(dialog.cleo_requirements_button(), Qt::LeftButton);
        // Called directly because this folder has no scripted state: the card treats it as invalid
        // and disables the install button, so a click would do nothing.
        dialog.install_or_repair_cleo();
        // One entry for the requirements box and one for the failed installation, in the order
        // they opened.
        QCOMPARE(formats.formats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
        QCOMPARE(boxes.shown().at(1).text, QStringLiteral("CLEO Korvane could not be installed: cannot write /games/<b>GTA</b>/CLEO"));
    }
};

QTEST_MAIN(SettingsCleoCardTest)
#include "settings_cleo_card_test.moc"
