/*
 * Checks the colour arithmetic and the style sheet text behind the settings and info dialogs,
 * without creating a widget. An accent colour goes through `derive_dialog_accent`, which yields
 * its lower-case name, brightness, hover and pressed shades and the text colour to put on it; the
 * resulting `DialogAccent` then feeds the two sheet builders. The first test covers the derivation
 * row by row, and the others compare complete generated sheets with literal text. The tests share
 * no state, so they can run in any order or alone.
 */
#include "ui/settings/dialog_palette.h"
#include "ui/settings/info_dialog_theme.h"
#include "ui/settings/settings_dialog_theme.h"

#include <QtTest>

using namespace korvane::ui;

// Qt Test runs each private slot as a test of its own. A slot whose name ends in `_data` is not a
// test: it fills the table for the slot of the same name without the suffix, which then runs once
// per row.
class DialogPaletteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The brightness figures follow from the weights 0.299, 0.587 and 0.114 for red, green and
    // blue, divided by 255. For #4a90e2, that is 74, 144, 226, the sum is 22.126 + 84.528 + 25.764
    // = 132.418, which gives 0.519286.
    void accentsGiveTheirShadesAndTextColours_data()
    {
        // The column names and types have to match the `QFETCH` lines of the test, and the values
        // of each row have to come in this order; Qt Test checks both only at run time.
        QTest::addColumn<QString>("accent");
        QTest::addColumn<double>("brightness");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("darkText");

        // The pressed shade agrees with each channel divided by 1.15 and rounded: 74, 144, 226
        // become 64, 125, 197, which is #407dc5. The hover shade agrees with the HSV value scaled
        // by 1.25: 226 / 255 * 1.25 is 1.108, so the value stops at 1 and the excess 0.108 comes
        // off the saturation, 0.673 to 0.565, which lifts the red channel to 111, or 6f.
        QTest::newRow("default blue") << "#4a90e2" << 0.519286 << "#6fb1ff" << "#407dc5" << false;
        // Same results as the row above: the case of the input must not reach any derived string.
        QTest::newRow("upper-case form") << "#4A90E2" << 0.519286 << "#6fb1ff" << "#407dc5" << false;
        // White has no saturation left to give up, so its hover shade stays white and only the
        // pressed shade differs.
        QTest::newRow("white") << "#ffffff" << 1.0 << "#ffffff" << "#dedede" << true;
        // Scaling zero gives zero, so black has no distinct hover or pressed shade.
        QTest::newRow("black") << "#000000" << 0.0 << "#000000" << "#000000" << false;
        QTest::newRow("orange") << "#ff5b00" << 0.508478 << "#ff8440" << "#de4f00" << false;
        // The excess here, 233 / 255 * 1.25 - 1 = 0.142, is larger than the saturation of 0.043,
        // which stops at zero; the hover shade is therefore plain white, not a lighter cream.
        QTest::newRow("logo cream") << "#e9e8df" << 0.906953 << "#ffffff" << "#cbcac2" << true;
        // Exactly the threshold is not brighter than it; one step of red more is.
        QTest::newRow("exactly 0.62") << "#05fd47" << 0.62 << "#42ff75" << "#04dc3e" << false;
        // One step of red adds 0.299 / 255, about 0.00117, to the brightness. Together with the
        // row before it, this pins the comparison as strictly greater than 0.62.
        QTest::newRow("just above 0.62") << "#06fd47" << 0.621173 << "#43ff75" << "#05dc3e" << true;
    }

    // Derives each accent twice, once with the dark text colour of each dialog. The shades do not
    // involve that argument, so they are compared for the settings dialog only.
    void accentsGiveTheirShadesAndTextColours()
    {
        QFETCH(QString, accent);
        QFETCH(double, brightness);
        QFETCH(QString, hover);
        QFETCH(QString, pressed);
        QFETCH(bool, darkText);

        const DialogAccent settings = derive_dialog_accent(QColor(accent), QString::fromLatin1(SETTINGS_DARK_TEXT));
        QCOMPARE(settings.name, accent.toLower());
        // The table holds six decimals, so its rounding error is at most 0.0000005 and fits within
        // the tolerance; the much tighter `QCOMPARE` for doubles would reject it. On failure the
        // value is printed with 17 digits, enough to tell any two doubles apart.
        QVERIFY2(qAbs(settings.brightness - brightness) < 1e-6, qPrintable(QString::number(settings.brightness, 'g', 17)));
        QCOMPARE(settings.hover, hover);
        QCOMPARE(settings.pressed, pressed);
        // The dark colour passed in is used only above the threshold; otherwise the text is white,
        // whatever was passed.
        QCOMPARE(settings.text_on_accent, darkText ? QStringLiteral("#101216") : QStringLiteral("#ffffff"));

        // The info dialog has a slightly different dark colour, #111318 against #101216, while the
        // threshold is the same for both.
        const DialogAccent info = derive_dialog_accent(QColor(accent), QString::fromLatin1(INFO_DARK_TEXT));
        QCOMPARE(info.text_on_accent, darkText ? QStringLiteral("#111318") : QStringLiteral("#ffffff"));
    }

    // The selector is copied into the sheet as given, the last argument becomes the font size in
    // pixels, and the colour name comes out in lower case. #E5C07B is 229, 192, 123, used at alpha
    // 28 for the fill (about 11%) and 110 for the border (about 43%).
    void badgeSheetsUseTheColourAtTwoAlphas()
    {
        QCOMPARE(badge_style_sheet(QStringLiteral("QLabel#statusBadge"), QColor(QStringLiteral("#E5C07B")), 10),
            QStringLiteral("QLabel#statusBadge { color: #e5c07b; background-color: rgba(229, 192, 123, 28); "
                           "border: 1px solid rgba(229, 192, 123, 110); border-radius: 12px; padding: 2px 9px; "
                           "font-size: 10px; font-weight: 800; letter-spacing: 0.7px; }\n"));
    }

    void settingsSheetForTheDefaultAccent()
    {
        // The comparison is on the whole text, so a changed space, line break or rule order fails
        // it. The order carries meaning: a pressed button is usually hovered as well, and of two
        // equally specific rules the later one wins, so `:pressed` has to follow `:hover` for its
        // shade to show.
        const QString expected = QStringLiteral(
            "QDialog { background-color: #17191f; color: #ecece8; font-family: 'Segoe UI'; font-size: 13px; }\n"
            "QLabel { background: transparent; border: none; }\n"
            "QLabel#sectionTitle { color: #f1f0e9; font-size: 11px; font-weight: 800; letter-spacing: 1px; padding: 2px 2px 0 2px; }\n"
            "QLabel#rowIcon { color: #4a90e2; font-size: 14px; }\n"
            "QLabel#rowTitle { color: #ecece8; font-size: 13px; font-weight: 600; }\n"
            "QLabel#cardTitle { color: #f1f0e9; font-size: 13px; font-weight: 700; }\n"
            "QLabel#pathValue { color: #c7c9c4; background: #15171c; border: 1px solid #2c313a; border-radius: 7px; padding: 6px 9px; }\n"
            "QLabel#mutedValue { color: #9298a2; font-size: 11px; font-weight: 600; }\n"
            "QLabel#cleoStatus { color: #aeb2ba; font-size: 12px; padding: 1px 2px 2px 2px; }\n"
            "QFrame#settingsCard { background-color: #1d2027; border: 1px solid #2d323c; border-radius: 12px; }\n"
            "QFrame#settingsSeparator { background-color: #2b3039; border: none; }\n"
            "QPushButton { font-family: 'Segoe UI'; font-size: 12px; font-weight: 700; border-radius: 8px; padding: 6px 13px; }\n"
            "QPushButton#secondaryButton { color: #f0f0ec; background-color: transparent; border: 1px solid #4a90e2; }\n"
            "QPushButton#secondaryButton:hover { background-color: #4a90e2; color: #ffffff; }\n"
            "QPushButton#secondaryButton:pressed { background-color: #407dc5; }\n"
            "QPushButton#secondaryButton:disabled { color: #686f7b; border-color: #3a404b; background-color: #20232a; }\n"
            "QPushButton#ghostButton { color: #cfd1cc; background-color: transparent; border: 1px solid #3a404b; }\n"
            "QPushButton#ghostButton:hover { border-color: #656d79; background-color: #252931; }\n"
            "QPushButton#primaryButton { color: #ffffff; background-color: #4a90e2; border: 1px solid #4a90e2; padding-left: 18px; padding-right: 18px; }\n"
            "QPushButton#primaryButton:hover { background-color: #6fb1ff; border-color: #6fb1ff; }\n"
            "QPushButton#primaryButton:pressed { background-color: #407dc5; border-color: #407dc5; }\n"
            "QPushButton#iconButton { color: #f0f0ec; background-color: transparent; border: 1px solid #3a404b; padding: 0; font-size: 18px; }\n"
            "QPushButton#iconButton:hover { color: #4a90e2; border-color: #4a90e2; background-color: #242830; }\n"
            "QPushButton#colorSwatch { background-color: #4a90e2; border: 2px solid #f1f0e9; border-radius: 13px; padding: 0; }\n"
            "QPushButton#colorSwatch:hover { border-color: #6fb1ff; }\n"
            "QLineEdit#delaySpin { color: #f0f0ec; background-color: #15171c; border: 1px solid #3a404b; border-radius: 7px; padding: 4px 7px; font-size: 12px; font-weight: 700; }\n"
            "QLineEdit#delaySpin:focus { border-color: #4a90e2; }\n"
            "QLineEdit#delaySpin:disabled { color: #696f79; background-color: #1b1d23; border-color: #2d323a; }\n"
            "QToolTip { color: #f2f2ee; background-color: #252932; border: 1px solid #3c424d; padding: 5px; }\n");
        // The default accent has brightness 0.519, below the threshold, which is why the primary
        // and hovered secondary buttons have white text here.
        QCOMPARE(settings_dialog_style_sheet(derive_dialog_accent(QColor(QStringLiteral("#4a90e2")),
                     QString::fromLatin1(SETTINGS_DARK_TEXT))),
            expected);
    }

    void infoSheetForABrightAccent()
    {
        // Only the accent parts vary: #e9e8df appears both as a name and as 233, 232, 223 with
        // several alphas. The amber of the notes and warnings is fixed, so it must stay the same
        // for any accent.
        const QString expected = QStringLiteral(
            "QDialog { background-color: #17191f; color: #ecece8; font-family: 'Segoe UI'; font-size: 13px; }\n"
            "QLabel { background: transparent; border: none; }\n"
            "QLabel#infoHeaderIcon { color: #e9e8df; background-color: rgba(233, 232, 223, 26); border: 1px solid rgba(233, 232, 223, 100); border-radius: 10px; font-size: 20px; font-weight: 800; }\n"
            "QLabel#infoDialogTitle { color: #f2f1e9; font-size: 17px; font-weight: 800; letter-spacing: 0.8px; }\n"
            "QLabel#infoDialogSubtitle { color: #9096a0; font-size: 12px; }\n"
            "QLabel#infoSectionTitle { color: #f1f0e9; font-size: 11px; font-weight: 800; letter-spacing: 1px; }\n"
            "QLabel#infoBody { color: #c8cbd0; font-size: 12px; }\n"
            "QLabel#importantNote { color: #f0d58a; background-color: rgba(229, 192, 123, 18); border-left: 3px solid #e5c07b; border-radius: 4px; padding: 7px 9px; font-size: 12px; font-weight: 700; }\n"
            "QLabel#statusDescription { color: #969ca6; font-size: 11px; padding-top: 1px; }\n"
            "QLabel#neutralBadge { color: #aeb4bd; background-color: #242830; border: 1px solid #3a404b; border-radius: 12px; padding: 2px 9px; font-size: 9px; font-weight: 800; letter-spacing: 0.6px; }\n"
            "QLabel#fallbackIcon { color: #e9e8df; background-color: rgba(233, 232, 223, 22); border: 1px solid rgba(233, 232, 223, 85); border-radius: 9px; font-size: 17px; font-weight: 800; }\n"
            "QLabel#warningIcon { color: #e5c07b; font-size: 15px; font-weight: 800; }\n"
            "QLabel#warningText { color: #d9cda9; font-size: 11px; font-weight: 600; }\n"
            "QFrame#infoCard { background-color: #1d2027; border: 1px solid #2d323c; border-radius: 12px; }\n"
            "QFrame#compatibilityWarning { background-color: rgba(229, 192, 123, 13); border: 1px solid rgba(229, 192, 123, 78); border-radius: 9px; }\n"
            "QFrame#infoSeparator { background-color: #2b3039; border: none; }\n"
            "QPushButton { font-family: 'Segoe UI'; font-size: 12px; font-weight: 700; border-radius: 8px; padding: 6px 13px; }\n"
            "QPushButton#infoSecondaryButton { color: #f0f0ec; background-color: transparent; border: 1px solid #e9e8df; }\n"
            "QPushButton#infoSecondaryButton:hover { color: #111318; background-color: #e9e8df; }\n"
            "QPushButton#infoGhostButton, QPushButton#languageButton { color: #cfd1cc; background-color: transparent; border: 1px solid #3a404b; }\n"
            "QPushButton#infoGhostButton:hover, QPushButton#languageButton:hover { color: #f2f1e9; border-color: #e9e8df; background-color: #252931; }\n"
            "QPushButton#infoPrimaryButton { color: #111318; background-color: #e9e8df; border: 1px solid #e9e8df; }\n"
            "QPushButton#infoPrimaryButton:hover { background-color: #ffffff; border-color: #ffffff; }\n"
            "QPushButton#infoPrimaryButton:pressed { background-color: #cbcac2; border-color: #cbcac2; }\n"
            "QToolTip { color: #f2f2ee; background-color: #252932; border: 1px solid #3c424d; padding: 5px; }\n");
        // At brightness 0.907 this accent takes the dark text branch, which the settings sheet
        // test does not reach; the two sheet tests thus cover one branch each.
        QCOMPARE(info_dialog_style_sheet(derive_dialog_accent(QColor(QStringLiteral("#e9e8df")),
                     QString::fromLatin1(INFO_DARK_TEXT))),
            expected);
    }
};

// A `QCoreApplication` is enough, as only `QColor` and strings are used; a test that creates a
// widget here would need `QTEST_MAIN` instead.
QTEST_GUILESS_MAIN(DialogPaletteTest)
#include "dialog_palette_test.moc"
