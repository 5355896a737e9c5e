/*
 * Drives a real `InfoDialog` through its buttons and checks what it shows: texts in two languages,
 * the CLEO badge, the pages and instructions it opens, and its accent colour. Each test builds a
 * `RecordingHost` and `ScriptedServices`, prepares the stored folder, CLEO state or accent, and
 * only then constructs the dialog, because it inspects the folder and takes the accent during
 * construction. Clicks then go to the dialog's buttons, and the outcome is read from its labels
 * and style sheets or from what the fixtures recorded. The host and services are declared before
 * the dialog, so they outlive it.
 */
#include "ui/settings/info_dialog.h"

#include "dialog_fixtures.h"

#include "integration/core/server_address.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace korvane::ui;
using korvane::integration::CleoState;
using korvane::testing::cleo_status;
using korvane::testing::cut_labels;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::pixel_of;
using korvane::testing::RecordingHost;
using korvane::testing::ScriptedServices;

namespace {

// Serves both as the stored `samp_path` and as the key into `ScriptedCleo::states`. The two have
// to be the same string, or the scripted service treats the folder as invalid.
const QString GAME = QStringLiteral("/games/GTA San Andreas");

// Several labels share an object name, so `index` picks one in the order `findChildren` returns
// them: "infoBody" 0, 1 and 2 are the multiprocess, CLEO and fallback texts. A new label with a
// shared name placed before these shifts the indexes. `index` must not be negative.
QString label_text(const QDialog& dialog, const QString& objectName, int index = 0)
{
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>(objectName);
    // An index past the end gives a marker text, so the comparison fails with a readable message
    // instead of reading outside the list.
    return index < labels.size() ? labels.at(index)->text() : QStringLiteral("<none>");
}

// Each click is handled before `mouseClick` returns, so the texts can be compared at once. This
// also works on a dialog that was never shown, which many tests here rely on; layout changes,
// however, need the event loop. Zero presses leave the opening language, Romanian.
void press_language(InfoDialog& dialog, int times)
{
    for (int press = 0; press < times; ++press)
        QTest::mouseClick(dialog.language_button(), Qt::LeftButton);
}

} // namespace

// The dialog is a local variable and also a child of `host.window`. Locals are destroyed in
// reverse order, so with the host declared first the dialog goes first and leaves its parent's
// child list; the other way round, the window would delete an object on the stack.
class InfoDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Checks what holds before any input, on a dialog that is never shown. The section title at
    // index 1 is the same in both languages, so it does not depend on the opening one.
    void isBuiltAsTheWindowAsks()
    {
        RecordingHost host;
        ScriptedServices services;
        const InfoDialog dialog(host, &host.window, services.services());
        QCOMPARE(dialog.parentWidget(), &host.window);
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.minimumSize(), QSize(650, 550));
        QCOMPARE(dialog.language_button()->text(), QStringLiteral("RO / EN"));
        QCOMPARE(dialog.language_button()->size(), QSize(82, 32));
        QCOMPARE(dialog.findChildren<QFrame*>(QStringLiteral("infoCard")).size(), 3);
        QCOMPARE(label_text(dialog, QStringLiteral("infoSectionTitle"), 1), QStringLiteral("CLEO KORVANE"));
        QCOMPARE(dialog.fixes_asi_button()->text(), QStringLiteral("Fixes.asi"));
        QCOMPARE(dialog.sampfuncs_button()->text(), QStringLiteral("SAMPFUNCS"));
        // Opening the dialog must not save, log, apply a theme or look for an update. Reading the
        // configuration or the theme colour is not noted in `calls`, so those reads are allowed.
        QVERIFY(host.calls.isEmpty());
    }

    // Text widths depend on the fonts of the machine, so the test asks the layout what it needs
    // instead of relying on fixed sizes alone.
    void startsLargeEnoughForEveryTextInBothLanguages()
    {
        RecordingHost host;
        ScriptedServices services;
        InfoDialog dialog(host, &host.window, services.services());
        dialog.show();
        // Sizes are settled only once the window is on screen. `cut_labels` also looks at shown
        // labels only, so on a hidden dialog it would have nothing to report and the check would
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The designed size, or what the layout needs with the fonts at hand where that is more.
        QVERIFY(dialog.width() >= 700 && dialog.width() >= dialog.sizeHint().width());
        // Wrapped labels get taller as the dialog gets narrower, so the needed height is asked for
        // at the actual width; `sizeHint` alone would not answer that.
        QVERIFY(dialog.height() >= 590 && dialog.height() >= dialog.heightForWidth(dialog.width()));

        QCOMPARE(cut_labels(dialog), QStringList());
        press_language(dialog, 1);
        // Changing a label's text only posts a layout request. Without processing it, the English
        // texts would be measured against the heights laid out for the Romanian ones.
        QApplication::processEvents();
        QCOMPARE(cut_labels(dialog), QStringList());
    }

    // Two presses have to give exactly the row for none, which shows that the button toggles and
    // that no text is left behind. The tooltip is written in the other language, the one the next
    // press brings.
    void theLanguageSwitchesWithEachPress_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("windowTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<QString>("fallbackTitle");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("tooltip");

        QTest::newRow("opened") << 0 << "Info & Cerințe" << "INFO & CERINȚE" << "INSTANȚE MULTIPLE" << "Cum activezi"
                                << "TIMER DE REZERVĂ" << "Închide" << "Switch to English";
        QTest::newRow("one press") << 1 << "Info & Requirements" << "INFO & REQUIREMENTS" << "MULTIPLE INSTANCES"
                                   << "How to enable" << "TIMER FALLBACK" << "Close" << "Comută în română";
        QTest::newRow("two presses") << 2 << "Info & Cerințe" << "INFO & CERINȚE" << "INSTANȚE MULTIPLE"
                                     << "Cum activezi" << "TIMER DE REZERVĂ" << "Închide" << "Switch to English";
    }

    void theLanguageSwitchesWithEachPress()
    {
        QFETCH(int, presses);
        QFETCH(QString, windowTitle);
        QFETCH(QString, title);
        QFETCH(QString, badge);
        QFETCH(QString, instructions);
        QFETCH(QString, fallbackTitle);
        QFETCH(QString, close);
        QFETCH(QString, tooltip);

        RecordingHost host;
        ScriptedServices services;
        InfoDialog dialog(host, &host.window, services.services());
        press_language(dialog, presses);

        // An even number of presses ends in Romanian and an odd one in English.
        QCOMPARE(dialog.language(), presses % 2 == 0 ? InfoLanguage::romanian : InfoLanguage::english);
        QCOMPARE(dialog.windowTitle(), windowTitle);
        QCOMPARE(label_text(dialog, QStringLiteral("infoDialogTitle")), title);
        QCOMPARE(label_text(dialog, QStringLiteral("neutralBadge")), badge);
        QCOMPARE(label_text(dialog, QStringLiteral("infoSectionTitle"), 0), QStringLiteral("MULTIPROCESS"));
        // The three section titles are in card order: index 0 reads the same in both languages,
        // index 1 is the CLEO card, and index 2 is the only one that is translated.
        QCOMPARE(label_text(dialog, QStringLiteral("infoSectionTitle"), 2), fallbackTitle);
        QCOMPARE(dialog.instructions_button()->text(), instructions);
        QCOMPARE(dialog.close_button()->text(), close);
        QCOMPARE(dialog.language_button()->toolTip(), tooltip);
        // The button's own text names both languages and stays fixed; only its tooltip changes.
        QCOMPARE(dialog.language_button()->text(), QStringLiteral("RO / EN"));
        // Every text of the language is in place, none left from the other one.
        const InfoTexts& texts = info_texts(dialog.language());
        // The longer texts are compared with the `info_texts` table for the current language, so
        // these lines check that each label gets its own entry. Rewording the table does not break
        // them, while the short texts above are fixed in the rows.
        QCOMPARE(label_text(dialog, QStringLiteral("infoDialogSubtitle")), texts.subtitle);
        QCOMPARE(label_text(dialog, QStringLiteral("infoBody"), 0), texts.multiprocess_text);
        QCOMPARE(label_text(dialog, QStringLiteral("importantNote"), 0), texts.multiprocess_note);
        QCOMPARE(label_text(dialog, QStringLiteral("infoBody"), 1), texts.cleo_text);
        QCOMPARE(label_text(dialog, QStringLiteral("importantNote"), 1), texts.cleo_warning);
        QCOMPARE(label_text(dialog, QStringLiteral("infoBody"), 2), texts.fallback_text);
        QCOMPARE(label_text(dialog, QStringLiteral("warningText")), texts.warning_text);
    }

    // One row for each state and language. The colour depends on the state alone: green for ready,
    // amber when something is outdated or missing in the game folder, red when the program's own
    // copy is missing, and grey when the folder cannot be checked.
    void theBadgeFollowsTheSavedFolderInBothLanguages_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("sentence");

        const auto row = [](const char* name, CleoState state, bool english, const char* badge, const char* color,
                             const char* sentence) {
            // The state travels through the table as an int and is turned back with
            // `CleoState(state)` in the test. Badge and sentence are decoded as UTF-8 because of
            // the Romanian letters; the colour is plain ASCII.
            QTest::newRow(name) << int(state) << english << QString::fromUtf8(badge) << QString::fromLatin1(color)
                                << QString::fromUtf8(sentence);
        };
        row("ready ro", CleoState::ready, false, "GATA", "#98c379", "CLEO Korvane este instalat și pregătit.");
        row("ready en", CleoState::ready, true, "READY", "#98c379", "CLEO Korvane is installed and ready.");
        // Unverified readiness is deliberately indistinguishable from `ready`: same badge, colour
        // and sentence.
        row("ready unverified ro", CleoState::ready_unverified, false, "GATA", "#98c379",
            "CLEO Korvane este instalat și pregătit.");
        row("ready unverified en", CleoState::ready_unverified, true, "READY", "#98c379",
            "CLEO Korvane is installed and ready.");
        row("outdated ro", CleoState::outdated, false, "UPDATE", "#e5c07b",
            "În folderul GTA este instalată o altă versiune Korvane.");
        row("outdated en", CleoState::outdated, true, "UPDATE", "#e5c07b",
            "A different Korvane version is installed in the selected GTA folder.");
        row("script missing ro", CleoState::missing_script, false, "TIMER ACTIV", "#e5c07b",
            "CLEO este disponibil, dar Korvane nu este instalat.");
        row("script missing en", CleoState::missing_script, true, "TIMER ACTIVE", "#e5c07b",
            "CLEO is available, but Korvane is not installed.");
        row("requirements missing ro", CleoState::missing_requirements, false, "TIMER ACTIV", "#e5c07b",
            "Lipsesc cerințe pentru CLEO Korvane. Va fi folosit loginul prin timer.");
        row("requirements missing en", CleoState::missing_requirements, true, "TIMER ACTIVE", "#e5c07b",
            "CLEO Korvane requirements are missing. Timer login will be used instead.");
        // The badge text equals that of the missing script and missing requirements, so only the
        // colour and the sentence tell this state apart.
        row("program's copy missing ro", CleoState::bundle_missing, false, "TIMER ACTIV", "#e06c75",
            "CLEO Korvane nu este disponibil în această versiune. Va fi folosit timerul.");
        row("program's copy missing en", CleoState::bundle_missing, true, "TIMER ACTIVE", "#e06c75",
            "CLEO Korvane is unavailable in this build. Timer login will be used instead.");
        row("invalid folder ro", CleoState::invalid_folder, false, "NEVERIFICAT", "#9aa0aa",
            "Selectează un folder GTA valid în Settings pentru a verifica CLEO Korvane.");
        row("invalid folder en", CleoState::invalid_folder, true, "NOT CHECKED", "#9aa0aa",
            "Select a valid GTA folder in Settings to check CLEO Korvane.");
    }

    void theBadgeFollowsTheSavedFolderInBothLanguages()
    {
        QFETCH(int, state);
        QFETCH(bool, english);
        QFETCH(QString, badge);
        QFETCH(QString, color);
        QFETCH(QString, sentence);

        RecordingHost host({{QStringLiteral("samp_path"), GAME}});
        ScriptedServices services;
        // The message must not turn up in the dialog: the sentence is chosen from the state and
        // the language, and the full comparison below would fail if the message were added to it.
        services.cleo.states[GAME] = cleo_status(CleoState(state), "a message the dialog does not show");
        InfoDialog dialog(host, &host.window, services.services());
        press_language(dialog, english ? 1 : 0);

        QCOMPARE(dialog.cleo_badge()->text(), badge);
        QCOMPARE(dialog.cleo_status_text()->text(), sentence);
        const QColor c(color);
        // Each `arg` call fills the lowest marker left, at every place it occurs, so the channels
        // are given once and land in both `rgba` values. For #98c379 that is 152, 195, 121, with
        // alpha 28 for the fill and 110 for the border.
        QCOMPARE(dialog.cleo_badge()->styleSheet(),
            QStringLiteral("QLabel { color: %1; background-color: rgba(%2, %3, %4, 28); border: 1px solid rgba(%2, %3, "
                           "%4, 110); border-radius: 12px; padding: 2px 9px; font-size: 9px; font-weight: 800; "
                           "letter-spacing: 0.7px; }\n")
                .arg(color)
                .arg(c.red())
                .arg(c.green())
                .arg(c.blue()));
    }

    // With no folder stored, the service is still asked, once and with an empty path. The scripted
    // service has no entry for it, so the answer is an invalid folder and the badge is the grey
    // one, in Romanian.
    void withoutASavedFolderTheBadgeIsNotChecked()
    {
        RecordingHost host;
        ScriptedServices services;
        const InfoDialog dialog(host, &host.window, services.services());
        QCOMPARE(services.cleo.inspected, QStringList{QString()});
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("NEVERIFICAT"));
    }

    // The state is not cached: a switch of language reads the folder from the configuration and
    // inspects it anew, so a change made while the dialog is open shows at the next press.
    void everySwitchInspectsTheSavedFolderAgain()
    {
        RecordingHost host({{QStringLiteral("samp_path"), GAME}});
        ScriptedServices services;
        services.cleo.states[GAME] = cleo_status(CleoState::missing_script);
        InfoDialog dialog(host, &host.window, services.services());
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("TIMER ACTIV"));

        // Changing the script leaves the open dialog as it is until the press, which brings the
        // new state and the new language together.
        services.cleo.states[GAME] = cleo_status(CleoState::ready);
        press_language(dialog, 1);
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("READY"));

        // The configuration is changed in place, without a save, and the dialog still picks it up.
        // The new path has no entry in `states`, hence the badge for an invalid folder.
        host.config().samp_path = QStringLiteral("/elsewhere");
        press_language(dialog, 1);
        QCOMPARE(dialog.cleo_badge()->text(), QStringLiteral("NEVERIFICAT"));
        // One inspection from the construction and one from each of the two presses, in that
        // order, each with the folder stored at that moment.
        QCOMPARE(services.cleo.inspected, (QStringList{GAME, GAME, QStringLiteral("/elsewhere")}));
    }

    void theModButtonsOpenTheirPagesAndTheDialogStaysOpen()
    {
        RecordingHost host;
        ScriptedServices services;
        // Set before the clicks so that both attempts report a failure; the test then shows that
        // the second page is still tried and that neither failure reaches the user.
        services.urls.failure = QStringLiteral("no browser");
        InfoDialog dialog(host, &host.window, services.services());
        dialog.show();
        MessageBoxWatcher boxes;

        QTest::mouseClick(dialog.fixes_asi_button(), Qt::LeftButton);
        QTest::mouseClick(dialog.sampfuncs_button(), Qt::LeftButton);

        // The host name comes from the program's own constant, so the test pins the scheme, the
        // two paths and their order, not the site itself.
        const QString site = QStringLiteral("https://") + QString::fromLatin1(korvane::integration::MOD_SITE_HOST);
        QCOMPARE(services.urls.opened,
            (QList<QUrl>{QUrl(site + QStringLiteral("/fixes-asi/")), QUrl(site + QStringLiteral("/sampfuncs/"))}));
        // A page that does not open is no concern of the dialog.
        QVERIFY(dialog.isVisible());
        // The failure is dropped silently: no message box and, by the empty `calls`, no log entry
        // either.
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(host.calls.isEmpty());
    }

    // The file name and the settings to change are the same in both texts, since they are what the
    // user finds on disk; only the sentences around them are translated.
    void theInstructionsFollowTheShownLanguage_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("romanian") << 0 << "Activează MultiProcess"
                                  << "SAMPFUNCS MultiProcess\n\n1. Intră în folderul SAMPFUNCS.\n"
                                     "2. Deschide .page.sampfuncs-settings.\n"
                                     "3. Schimbă multiprocess=false în multiprocess=true.\n4. Salvează fișierul.\n\n"
                                     "Alternativ, poți folosi Fixes.asi.";
        QTest::newRow("english") << 1 << "Enable MultiProcess"
                                 << "SAMPFUNCS MultiProcess\n\n1. Open the SAMPFUNCS folder.\n"
                                    "2. Open .page.sampfuncs-settings.\n"
                                    "3. Change multiprocess=false to multiprocess=true.\n4. Save the file.\n\n"
                                    "Alternatively, you can use Fixes.asi.";
    }

    // The watcher is created before the click, because the box appears while the click is being
    // handled and is read back only afterwards.
    void theInstructionsFollowTheShownLanguage()
    {
        QFETCH(int, presses);
        QFETCH(QString, title);
        QFETCH(QString, text);
        RecordingHost host;
        ScriptedServices services;
        InfoDialog dialog(host, &host.window, services.services());
        press_language(dialog, presses);
        MessageBoxWatcher boxes;

        QTest::mouseClick(dialog.instructions_button(), Qt::LeftButton);

        // The count comes first for a reason: a failed `QCOMPARE` leaves the test, so `front()` is
        // never called on an empty list.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().front().title, title);
        QCOMPARE(boxes.shown().front().text, text);
        // The box belongs to this dialog and not to the main window, so it stays above the modal
        // dialog it was opened from.
        QCOMPARE(boxes.shown().front().parent, &dialog);
    }

    void closeAcceptsTheDialog()
    {
        RecordingHost host;
        ScriptedServices services;
        InfoDialog dialog(host, &host.window, services.services());
        dialog.show();
        QTest::mouseClick(dialog.close_button(), Qt::LeftButton);
        // A new dialog's result is 0, which is `Rejected`, so this value can only come from the
        // click. The dialog is hidden, not destroyed, and can still be asked for its result.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    // The rule of the Close button is used as a probe, as it holds both the accent and the text
    // colour derived from it. #E9E8DF is above the brightness threshold of 0.62 and gets dark
    // text; the replacement #ff5b00 has brightness 0.508 and gets white.
    void theThemeFollowsTheWindowsAccent_data()
    {
        QTest::addColumn<QString>("windowAccent");
        QTest::addColumn<QString>("closeRule");
        QTest::newRow("default blue") << "#4a90e2"
                                      << "QPushButton#infoPrimaryButton { color: #ffffff; background-color: #4a90e2; "
                                         "border: 1px solid #4a90e2; }";
        QTest::newRow("bright") << "#E9E8DF"
                                << "QPushButton#infoPrimaryButton { color: #111318; background-color: #e9e8df; "
                                   "border: 1px solid #e9e8df; }";
        // A name that is no colour falls back to #ff5b00, and so does the empty one below; neither
        // leaves the sheet without an accent.
        QTest::newRow("invalid") << "nonsense"
                                 << "QPushButton#infoPrimaryButton { color: #ffffff; background-color: #ff5b00; "
                                    "border: 1px solid #ff5b00; }";
        QTest::newRow("empty") << ""
                               << "QPushButton#infoPrimaryButton { color: #ffffff; background-color: #ff5b00; "
                                  "border: 1px solid #ff5b00; }";
    }

    void theThemeFollowsTheWindowsAccent()
    {
        QFETCH(QString, windowAccent);
        QFETCH(QString, closeRule);
        RecordingHost host;
        // Has to come before the construction, which is when the dialog takes the colour.
        host.themeColor = windowAccent;
        ScriptedServices services;
        const InfoDialog dialog(host, &host.window, services.services());
        QVERIFY2(dialog.styleSheet().contains(closeRule), qPrintable(dialog.styleSheet()));
        // The replacement is the dialog's own: the window keeps its value.
        QCOMPARE(dialog.accent_color(), windowAccent);
        // `accent_color()` gives back the window's text unchanged, capitals and invalid names
        // included, although the sheet uses the lower-case or replacement form.
        QCOMPARE(host.themeColor, windowAccent);
        QVERIFY(host.calls.isEmpty());
    }

    // The accent is taken once, unlike the game folder, which is read again at each switch. The
    // press makes sure that changing the language does not bring in the new colour.
    void aLaterChangeOfTheWindowsAccentDoesNotReachAnOpenDialog()
    {
        RecordingHost host;
        host.themeColor = QStringLiteral("#98c379");
        ScriptedServices services;
        InfoDialog dialog(host, &host.window, services.services());
        host.themeColor = QStringLiteral("#e06c75");
        press_language(dialog, 1);
        QVERIFY(dialog.styleSheet().contains(QStringLiteral("background-color: #98c379")));
        // #e06c75 is also the badge colour for a missing program copy, but the badge has a style
        // sheet of its own, so it cannot appear in the dialog's.
        QVERIFY(!dialog.styleSheet().contains(QStringLiteral("#e06c75")));
    }

    // Goes past the sheet's text to the drawn pixels, which catches rules that are present but do
    // not reach their widget. The accent differs from the fixed colours of the sheet, so a match
    // cannot come from a neighbouring rule.
    void theAccentShowsWhereTheSheetPutsIt()
    {
        RecordingHost host;
        host.themeColor = QStringLiteral("#d0306a");
        ScriptedServices services;
        InfoDialog dialog(host, &host.window, services.services());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The picture is taken once the window is exposed, when the buttons have their final
        // places.
        const QImage grab = dialog.grab().toImage();
        const QColor accent(QStringLiteral("#d0306a"));
        // The Close button's fill, away from its rounded corners and its text.
        QCOMPARE(pixel_of(grab, dialog, *dialog.close_button(), QPoint(6, 18)), accent);
        // A second point further right shows that the fill spans the button and is not just an
        // edge.
        QCOMPARE(pixel_of(grab, dialog, *dialog.close_button(), QPoint(97, 18)), accent);
        // The outline of the Fixes.asi button is the accent too.
        QCOMPARE(pixel_of(grab, dialog, *dialog.fixes_asi_button(), QPoint(0, 17)), accent);
    }
};

// Widgets need a `QApplication`, which this macro creates, so the tests need a display or an
// offscreen platform.
QTEST_MAIN(InfoDialogTest)
#include "info_dialog_test.moc"
