#include "ui/settings/settings_dialog.h"

#include "ui/settings/delay_line_edit.h"
#include "ui/settings/toggle_switch.h"

#include "dialog_fixtures.h"
#include "../../integration/shown_tooltip.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace korvane::ui;
using korvane::integration::CleoState;
using korvane::testing::cleo_status;
using korvane::testing::cut_labels;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::pixel_of;
using korvane::testing::ReadOnlyFile;
using korvane::testing::RecordingHost;
using korvane::testing::ScriptedServices;
using korvane::testing::tooltip_as_shown;
using korvane::testing::transient_messages;

namespace {

const QString GAME = QStringLiteral("/games/GTA San Andreas");

// What a Save after no change writes and does, for the stored values of `stored`.
QStringList save_steps(const QString& savedLine, const QString& theme)
{
    // Four entries in the order Save must produce them: configuration saved, colour handed to the
    // window, theme applied, change logged. The theme appears twice, since both the second and the
    // third entry carry the colour. aFailedSaveShowsItsBoxAndTheDialogStillCloses picks entries by
    // position, so a step added here shifts its indexes.
    return {savedLine, QStringLiteral("theme_color=") + theme, QStringLiteral("apply_theme with ") + theme,
        QStringLiteral("add_log info 'Settings updated.' account='' visible=true")};
}

} // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsLargeEnoughForEveryText_data()
    {
        QTest::addColumn<QString>("folder");
        // Underscores, which a squeezed label cuts at their lower edge.
        QTest::newRow("underscores") << QStringLiteral("/games/GTA_San_Andreas");
        // A path wider than the dialog shows cut; the dialog does not start wider for it.
        QTest::newRow("a long path") << QStringLiteral("/games/") + QStringLiteral("Jocuri_").repeated(40)
                                            + QStringLiteral("/GTA_San_Andreas");
    }

    void startsLargeEnoughForEveryText()
    {
        QFETCH(QString, folder);
        RecordingHost host({{QStringLiteral("samp_path"), folder}});
        ScriptedServices services;
        // Three missing names give the card a long status sentence, which puts the wrapping label
        // under pressure. For this state the card words the sentence itself from the names.
        services.cleo.states.insert(folder,
            cleo_status(CleoState::missing_requirements, "CLEO Korvane is unavailable; timer login will be used.",
                {"CLEO.asi", "SAMPFUNCS.asi", "CLEO\\IniFiles.cleo"}, false));
        SettingsDialog dialog(host, &host.window, services.services());
        dialog.show();
        // Sizes and cut texts are only meaningful after the window is shown and its layout has run
        // with the real fonts.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(cut_labels(dialog), QStringList());
        // The designed size, or what the layout needs with the fonts at hand where that is more.
        QVERIFY(dialog.height() >= 620 && dialog.height() >= dialog.sizeHint().height());
        // Width is compared exactly: a size hint of 580 must give 620, and a hint of 700 must give
        // 700. Height only has lower bounds.
        QCOMPARE(dialog.width(), std::max(620, dialog.sizeHint().width()));
        // The path takes the width that is left: whatever its length, the dialog starts as wide as
        // without one.
        RecordingHost noFolderHost;
        // Never shown, so the starting width must already be settled at construction. A path of
        // about 300 characters, as in the second row, must not make its dialog wider than this
        // one.
        const SettingsDialog noFolder(noFolderHost, &noFolderHost.window, services.services());
        QCOMPARE(dialog.width(), noFolder.width());
        // The tooltip carries the full path, which is the user's way to read it when the label
        // shows it cut.
        QCOMPARE(dialog.folder_label()->toolTip(), folder);
    }

    void opensWithTheStoredValues()
    {
        // Each value differs from its default or needs adjusting, except minimize_after_login,
        // which is true in either case.
        RecordingHost host({{QStringLiteral("auto_sleep"), false}, {QStringLiteral("sleep_delay"), 45},
            {QStringLiteral("minimize_after_login"), true}, {QStringLiteral("theme_color"), QStringLiteral("#98c379")},
            {QStringLiteral("samp_path"), GAME}});
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());

        QCOMPARE(dialog.parentWidget(), &host.window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("⚙ Settings"));
        // Smaller than the 620 by 620 the dialog aims to start with, so the user can still shrink
        // it a little.
        QCOMPARE(dialog.minimumSize(), QSize(580, 590));
        QVERIFY(!dialog.sleep_switch()->isChecked());
        QVERIFY(dialog.minimize_switch()->isChecked());
        // The stored 45 lies above the upper limit, so the field shows 30. It is disabled as well,
        // because auto_sleep is off.
        QCOMPARE(dialog.sleep_delay_field()->text(), QStringLiteral("30"));
        QVERIFY(!dialog.sleep_delay_field()->isEnabled());
        QCOMPARE(dialog.sleep_delay_field()->objectName(), QStringLiteral("delaySpin"));
        QCOMPARE(dialog.folder_label()->text(), GAME);
        QCOMPARE(dialog.folder_label()->toolTip(), GAME);
        // The label shows the colour in capitals although it is stored in small letters. Only the
        // display changes; current_color() keeps its own spelling.
        QCOMPARE(dialog.color_value_label()->text(), QStringLiteral("#98C379"));
        QCOMPARE(dialog.sleep_switch()->accent_color(), QColor(QStringLiteral("#98c379")));
        QCOMPARE(dialog.minimize_switch()->accent_color(), QColor(QStringLiteral("#98c379")));
        QCOMPARE(dialog.save_button()->text(), QStringLiteral("Save settings"));
        // The style sheet selects widgets by object name, as in QPushButton#primaryButton.
        // Renaming one without changing the sheet would lose its look without any error.
        QCOMPARE(dialog.save_button()->objectName(), QStringLiteral("primaryButton"));
        QCOMPARE(dialog.cancel_button()->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog.cancel_button()->objectName(), QStringLiteral("ghostButton"));
        // The CLEO card describes the stored folder from the start.
        QCOMPARE(services.cleo.inspected, QStringList{GAME});
        // Showing 30 for a stored 45 is not written back by opening the dialog; that waits for
        // Save.
        QVERIFY(host.calls.isEmpty());
    }

    void aStoredFolderThatLooksLikeMarkupIsShownAsItStands()
    {
        RecordingHost host({{QStringLiteral("samp_path"), korvane::testing::ENTITY_FOLDER}});
        ScriptedServices services;
        const SettingsDialog dialog(host, &host.window, services.services());
        QCOMPARE(dialog.folder_label()->text(), korvane::testing::ENTITY_FOLDER);
        QCOMPARE(dialog.folder_label()->textFormat(), Qt::PlainText);
        // Unlike a label, a tooltip has no plain text setting: Qt renders it as rich text when it
        // looks like markup. The raw tooltip may therefore be encoded, and the test compares what
        // the user would read.
        QCOMPARE(tooltip_as_shown(dialog.folder_label()->toolTip()), korvane::testing::ENTITY_FOLDER);
    }

    void withoutAFolderTheRowSaysSo()
    {
        RecordingHost host;
        ScriptedServices services;
        const SettingsDialog dialog(host, &host.window, services.services());
        QCOMPARE(dialog.folder_label()->text(), QStringLiteral("Not selected"));
        QCOMPARE(dialog.folder_label()->toolTip(), QStringLiteral("No GTA folder selected"));
        // Nothing is stored, so these last two checks see defaults: the standard colour, and
        // auto_sleep on, which leaves the delay field enabled.
        QCOMPARE(dialog.color_value_label()->text(), QStringLiteral("#4A90E2"));
        QVERIFY(dialog.sleep_delay_field()->isEnabled());
    }

    void theSleepSwitchEnablesTheDelayField()
    {
        RecordingHost host({{QStringLiteral("auto_sleep"), false}});
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());
        // The switch starts off, so the first click turns it on and the second turns it off again.
        // The field has to follow in both directions.
        QTest::mouseClick(dialog.sleep_switch(), Qt::LeftButton);
        QVERIFY(dialog.sleep_delay_field()->isEnabled());
        QTest::mouseClick(dialog.sleep_switch(), Qt::LeftButton);
        QVERIFY(!dialog.sleep_delay_field()->isEnabled());
    }

    void saveWritesTheWorkingCopyThenSavesThemesAndLogs()
    {
        RecordingHost host({{QStringLiteral("samp_path"), QStringLiteral("/old")}});
        ScriptedServices services;
        // Missing requirements do not stop a folder from being chosen. Without this entry GAME
        // would count as invalid and /old would stay.
        services.cleo.states[GAME] = cleo_status(CleoState::missing_requirements, "", {"CLEO.asi"}, false);
        services.colors.answer = QColor(QStringLiteral("#ABCDEF"));
        services.folders.answer = GAME;
        SettingsDialog dialog(host, &host.window, services.services());

        // Both switches start on by default, so one click each turns them off. This also disables
        // the delay field, yet the text set below still counts.
        QTest::mouseClick(dialog.sleep_switch(), Qt::LeftButton);
        QTest::mouseClick(dialog.minimize_switch(), Qt::LeftButton);
        // Below the lower limit, so 1 is what gets saved.
        dialog.sleep_delay_field()->setText(QStringLiteral("0"));
        QTest::mouseClick(dialog.color_button(), Qt::LeftButton);
        QTest::mouseClick(dialog.folder_button(), Qt::LeftButton);
        // Five changes have been made by now and none may have reached the host.
        QVERIFY(host.calls.isEmpty());

        QTest::mouseClick(dialog.save_button(), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Every value is in the configuration before it is saved; the window takes the colour
        // before it re-themes itself.
        QCOMPARE(host.calls,
            save_steps(QStringLiteral("save_config auto_sleep=false sleep_delay=1 minimize=false theme=#abcdef "
                                      "samp_path=/games/GTA San Andreas"),
                QStringLiteral("#abcdef")));
        // Reads the file itself, since the recorded calls only show that saving was requested.
        const QByteArray stored = host.sandbox.settingsFileText();
        // The line doubles as the failure message, so a failing run names the setting that is
        // absent.
        for (const char* line : {"auto_sleep=false", "sleep_delay=1", "minimize_after_login=false", "theme_color=#abcdef",
                 "samp_path=/games/GTA San Andreas"})
            QVERIFY2(stored.contains(line), line);
    }

    void saveWithoutAChangeWritesTheValuesAsTheyWere_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("savedLine");
        QTest::addColumn<QString>("theme");

        QTest::newRow("defaults, no folder")
            << QVariantMap{} << "save_config auto_sleep=true sleep_delay=5 minimize=true theme=#4a90e2 samp_path="
            << "#4a90e2";
        QTest::newRow("a stored folder stays")
            << QVariantMap{{QStringLiteral("samp_path"), GAME}, {QStringLiteral("sleep_delay"), 12}}
            << "save_config auto_sleep=true sleep_delay=12 minimize=true theme=#4a90e2 samp_path=/games/GTA San Andreas"
            << "#4a90e2";
        // The limit is applied on the way through the dialog: 0 comes out as 1 without anyone
        // touching the field.
        QTest::newRow("a delay out of range is saved clamped")
            << QVariantMap{{QStringLiteral("sleep_delay"), 0}}
            << "save_config auto_sleep=true sleep_delay=1 minimize=true theme=#4a90e2 samp_path="
            << "#4a90e2";
        // A stored colour passes through in its own spelling. A picked one is written in small
        // letters, as #ABCDEF becomes #abcdef in the test above.
        QTest::newRow("an upper-case colour is kept as it is")
            << QVariantMap{{QStringLiteral("theme_color"), QStringLiteral("#FF5B00")}}
            << "save_config auto_sleep=true sleep_delay=5 minimize=true theme=#FF5B00 samp_path="
            << "#FF5B00";
        // The fallback is written to the configuration, so the unusable name is gone after one
        // Save.
        QTest::newRow("an invalid colour is saved as the default")
            << QVariantMap{{QStringLiteral("theme_color"), QStringLiteral("blurple")}}
            << "save_config auto_sleep=true sleep_delay=5 minimize=true theme=#4a90e2 samp_path="
            << "#4a90e2";
    }

    void saveWithoutAChangeWritesTheValuesAsTheyWere()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, savedLine);
        QFETCH(QString, theme);
        RecordingHost host(stored);
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());
        // Save does not look for differences: all four steps run even though nothing was touched.
        QTest::mouseClick(dialog.save_button(), Qt::LeftButton);
        QCOMPARE(host.calls, save_steps(savedLine, theme));
    }

    void theDelayIsSavedWhileItsFieldIsDisabled()
    {
        RecordingHost host({{QStringLiteral("auto_sleep"), false}, {QStringLiteral("sleep_delay"), 9}});
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());
        // Auto sleep is off, so this field is disabled. If Save skipped disabled fields, the
        // stored 9 would survive; instead 45 is taken and limited to 30.
        dialog.sleep_delay_field()->setText(QStringLiteral("45"));
        dialog.apply_changes();
        QCOMPARE(host.config().sleep_delay, 30);
        QVERIFY(!host.config().auto_sleep);
    }

    void aFailedSaveShowsItsBoxAndTheDialogStillCloses()
    {
        RecordingHost host({{QStringLiteral("theme_color"), QStringLiteral("#000000")}});
        ScriptedServices services;
        services.colors.answer = QColor(QStringLiteral("#123456"));
        MessageBoxWatcher boxes;
        SettingsDialog dialog(host, &host.window, services.services());
        QTest::mouseClick(dialog.color_swatch(), Qt::LeftButton);

        ReadOnlyFile readOnly(host.sandbox.settingsFile());
        QTest::mouseClick(dialog.save_button(), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().title, QStringLiteral("Error"));
        QVERIFY(boxes.shown().front().text.startsWith(QStringLiteral("Nu am putut salva setările: ")));
        // The rest of Save ran: the values stay for this run, the window is re-themed, and the log
        // says the change holds for this run alone.
        QCOMPARE(host.calls.size(), 4);
        QCOMPARE(host.calls.at(2), QStringLiteral("apply_theme with #123456"));
        QCOMPARE(host.calls.at(3),
            QStringLiteral("add_log warning 'Settings updated for this run only: they could not be saved.' account='' "
                           "visible=true"));
        QCOMPARE(host.config().theme_color, QStringLiteral("#123456"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!host.sandbox.settingsFileText().contains("#123456"));
    }

    void cancelChangesNothing()
    {
        RecordingHost host({{QStringLiteral("auto_sleep"), true}, {QStringLiteral("sleep_delay"), 7},
            {QStringLiteral("theme_color"), QStringLiteral("#ff5b00")}, {QStringLiteral("samp_path"), QStringLiteral("/old")}});
        ScriptedServices services;
        services.cleo.states[GAME] = cleo_status(CleoState::ready, "CLEO Korvane is ready.");
        services.folders.answer = GAME;
        // Taken before the dialog exists, so a write during its construction would be noticed too.
        const QByteArray before = host.sandbox.settingsFileText();
        SettingsDialog dialog(host, &host.window, services.services());

        QTest::mouseClick(dialog.sleep_switch(), Qt::LeftButton);
        QTest::mouseClick(dialog.minimize_switch(), Qt::LeftButton);
        dialog.sleep_delay_field()->setText(QStringLiteral("21"));
        QTest::mouseClick(dialog.reset_color_button(), Qt::LeftButton);
        QTest::mouseClick(dialog.folder_button(), Qt::LeftButton);
        // Without these two checks the test could pass because the clicks did nothing. They prove
        // that the working copy really differed before Cancel threw it away.
        QCOMPARE(dialog.current_color(), QStringLiteral("#4a90e2"));
        QCOMPARE(dialog.selected_folder(), GAME);

        QTest::mouseClick(dialog.cancel_button(), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(host.calls.isEmpty());
        // The window's own colour is checked apart from the configuration, because Save sets the
        // two separately.
        QCOMPARE(host.themeColor, QStringLiteral("#ff5b00"));
        const korvane::accounts::Config& config = host.config();
        QVERIFY(config.auto_sleep);
        QCOMPARE(config.sleep_delay, 7);
        QVERIFY(config.minimize_after_login);
        QCOMPARE(config.theme_color, QStringLiteral("#ff5b00"));
        QCOMPARE(config.samp_path, QStringLiteral("/old"));
        // The whole file is compared, so even a rewrite that altered nothing but the layout would
        // fail.
        QCOMPARE(host.sandbox.settingsFileText(), before);
    }

    void theColourChoice_data()
    {
        // There are two ways to end up without a colour: no value when the chooser is cancelled,
        // and a value holding an invalid QColor. Both must leave the current colour alone, so
        // testing only for a value is not enough.
        QTest::addColumn<std::optional<QColor>>("answer");
        // Given in small letters; the test converts case wherever the dialog uses another
        // spelling.
        QTest::addColumn<QString>("color");
        QTest::newRow("cancelled") << std::optional<QColor>() << "#ff5b00";
        QTest::newRow("no valid colour") << std::optional<QColor>(QColor()) << "#ff5b00";
        QTest::newRow("chosen") << std::optional<QColor>(QColor(0x12, 0xAB, 0xEF)) << "#12abef";
    }

    void theColourChoice()
    {
        QFETCH(std::optional<QColor>, answer);
        QFETCH(QString, color);
        // Stored in capitals on purpose: the comparisons below show which places keep the spelling
        // and which normalise it.
        RecordingHost host({{QStringLiteral("theme_color"), QStringLiteral("#FF5B00")}});
        ScriptedServices services;
        services.colors.answer = answer;
        SettingsDialog dialog(host, &host.window, services.services());
        const QString sheetBefore = dialog.styleSheet();

        QTest::mouseClick(dialog.color_swatch(), Qt::LeftButton);

        // The chooser has to open on the colour in use. QColor compares components, so the
        // spelling does not matter here.
        QCOMPARE(services.colors.initialColors, QList<QColor>{QColor(QStringLiteral("#ff5b00"))});
        // Lowered before comparing because an unchanged colour keeps its stored capitals, #FF5B00,
        // while a chosen one is already in small letters.
        QCOMPARE(dialog.current_color().toLower(), color);
        QCOMPARE(dialog.color_value_label()->text(), color.toUpper());
        QCOMPARE(dialog.sleep_switch()->accent_color(), QColor(color));
        QCOMPARE(dialog.minimize_switch()->accent_color(), QColor(color));
        // The sheet uses small letters even when the stored colour has capitals, so the first two
        // rows find #ff5b00 here as well.
        QCOMPARE(dialog.styleSheet().contains(QStringLiteral("QPushButton#colorSwatch { background-color: ") + color),
            true);
        // Works in both directions: the sheet must be identical when the colour stayed at #ff5b00
        // and must differ when it became #12abef.
        QCOMPARE(dialog.styleSheet() == sheetBefore, color == QStringLiteral("#ff5b00"));
        QVERIFY(host.calls.isEmpty());
    }

    void resetGivesTheDefaultColour()
    {
        RecordingHost host({{QStringLiteral("theme_color"), QStringLiteral("#98c379")}});
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());
        // Reset asks nothing and goes straight to the default. Label and switches have to follow
        // at once, without waiting for Save.
        QTest::mouseClick(dialog.reset_color_button(), Qt::LeftButton);
        QCOMPARE(dialog.current_color(), QStringLiteral("#4a90e2"));
        QCOMPARE(dialog.color_value_label()->text(), QStringLiteral("#4A90E2"));
        QCOMPARE(dialog.sleep_switch()->accent_color(), QColor(QStringLiteral("#4a90e2")));
    }

    void anInvalidStoredColourShowsAsTheDefault()
    {
        RecordingHost host({{QStringLiteral("theme_color"), QStringLiteral("")}});
        ScriptedServices services;
        const SettingsDialog dialog(host, &host.window, services.services());
        QCOMPARE(dialog.current_color(), QStringLiteral("#4a90e2"));
        QCOMPARE(dialog.color_value_label()->text(), QStringLiteral("#4A90E2"));
        // The sheet is built from the fallback too. Checking the label alone would miss a stored
        // name that still found its way into the style.
        QVERIFY(dialog.styleSheet().contains(QStringLiteral("QPushButton#primaryButton { color: #ffffff; background-color: #4a90e2;")));
    }

    void theFolderChoice_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("state"); // -1: no entry, an invalid folder
        QTest::addColumn<bool>("accepted");
        QTest::newRow("cancelled") << "" << -1 << false;
        QTest::newRow("not a game folder") << "/tmp/elsewhere" << -1 << false;
        // Accepted although CLEO files are missing: the choice only demands a game folder, and the
        // card then reports what is lacking.
        QTest::newRow("requirements missing") << GAME << int(CleoState::missing_requirements) << true;
        QTest::newRow("ready") << GAME << int(CleoState::ready) << true;
        QTest::newRow("a name that looks like markup")
            << QStringLiteral("/games/") + korvane::testing::MARKUP_NAME << int(CleoState::ready) << true;
    }

    void theFolderChoice()
    {
        QFETCH(QString, answer);
        QFETCH(int, state);
        QFETCH(bool, accepted);
        RecordingHost host({{QStringLiteral("samp_path"), QStringLiteral("/old")}});
        ScriptedServices services;
        services.folders.answer = answer;
        // The old folder is ready, so a cancelled or refused choice has to leave the READY badge
        // standing.
        services.cleo.states[QStringLiteral("/old")] = cleo_status(CleoState::ready, "CLEO Korvane is ready.");
        // With -1 nothing is entered, and the scripted service answers as for an invalid folder.
        if (state >= 0)
            services.cleo.states[answer] = cleo_status(CleoState(state), "", {"CLEO.asi", "SAMPFUNCS.asi"}, false);
        SettingsDialog dialog(host, &host.window, services.services());
        // Drops the constructor's inspection, so the count below covers the click alone.
        services.cleo.inspected.clear();

        QTest::mouseClick(dialog.folder_button(), Qt::LeftButton);

        QCOMPARE(services.folders.captions, QStringList{QStringLiteral("Select default GTA folder")});
        const QString expected = accepted ? answer : QStringLiteral("/old");
        QCOMPARE(dialog.selected_folder(), expected);
        QCOMPARE(dialog.folder_label()->text(), expected);
        // Compared as displayed, because the row with the markup-like name may need an encoded
        // tooltip. The label above can be compared directly.
        QCOMPARE(tooltip_as_shown(dialog.folder_label()->toolTip()), expected);
        // A new folder is inspected twice: to check it, then by the card's refresh.
        QCOMPARE(services.cleo.inspected.size(), answer.isEmpty() ? 0 : accepted ? 2 : 1);
        // SETUP is possible only when the new folder was taken and lacks requirements. The two
        // rows that keep /old must still show its READY.
        QCOMPARE(dialog.cleo_badge()->text(), accepted && state == int(CleoState::missing_requirements)
                ? QStringLiteral("SETUP")
                : QStringLiteral("READY"));

        const QList<QDialog*> messages = transient_messages(dialog);
        // Cancelling is not an error, so it brings up no message; only a folder that was picked
        // and turned down does.
        const bool refused = !accepted && !answer.isEmpty();
        QCOMPARE(messages.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages.front()->windowTitle(), QStringLiteral("Invalid folder"));
            QCOMPARE(messages.front()->findChild<QLabel*>()->text(), QStringLiteral("Select a valid GTA folder."));
            // In milliseconds, so 4.5 seconds.
            QCOMPARE(messages.front()->findChild<QTimer*>()->interval(), 4500);
        }
        // Even an accepted folder stays in the working copy; the configuration changes with Save
        // only.
        QCOMPARE(host.config().samp_path, QStringLiteral("/old"));
    }

    void checkUpdatesAsksTheWindowAndTheDialogStaysOpen()
    {
        RecordingHost host;
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());
        // The dialog has to be visible first, or the check at the end could not tell staying open
        // from never having been opened.
        dialog.show();
        QTest::mouseClick(dialog.check_update_button(), Qt::LeftButton);
        QCOMPARE(host.calls, QStringList{QStringLiteral("check_update")});
        QVERIFY(dialog.isVisible());
    }

    void theAccentShowsWhereTheSheetPutsIt()
    {
        // Far from the default #4a90e2, so a widget that ignored the stored colour could not match
        // by accident.
        RecordingHost host({{QStringLiteral("theme_color"), QStringLiteral("#d0306a")}});
        ScriptedServices services;
        SettingsDialog dialog(host, &host.window, services.services());
        dialog.show();
        // The grab needs a finished layout, since the points below are positions inside the
        // laid-out widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage grab = dialog.grab().toImage();
        // Compared exactly, so each sampled point has to lie on a flat area: an edge smoothed by
        // antialiasing would mix in the background. Moving or resizing these widgets may mean
        // choosing new points.
        const QColor accent(QStringLiteral("#d0306a"));
        // The swatch's middle, inside its ring.
        QCOMPARE(pixel_of(grab, dialog, *dialog.color_swatch(), QPoint(13, 13)), accent);
        // The Save button's fill, away from its rounded corners and its text.
        const QPushButton& save = *dialog.save_button();
        // Five pixels in from the left at half height keeps clear of the corners whatever height
        // the font gives the button.
        QCOMPARE(pixel_of(grab, dialog, save, QPoint(5, save.height() / 2)), accent);
        // A switch that is on.
        QCOMPARE(pixel_of(grab, dialog, *dialog.sleep_switch(), QPoint(12, 12)), accent);
        // The outline of a secondary button.
        QCOMPARE(pixel_of(grab, dialog, *dialog.check_update_button(), QPoint(0, 17)), accent);
    }
};

// Widgets need the QApplication that this main() creates. The generated .moc is included below
// because the test class lives in this source file and not in a header.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"
