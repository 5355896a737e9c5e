/*
 * Checks how one accent string becomes the window's colours and style sheets. Each data row feeds
 * an accent to derive_theme_colours and compares the five resulting fields. The other tests pass
 * derived colours to the style sheet functions and either compare the text with stored files or
 * count how often a colour occurs in it. No state passes between the tests, so their order does
 * not matter.
 */
#include "app/main_window_theme.h"

#include <QFile>
#include <QtTest>

using korvane::app::derive_theme_colours;
using korvane::app::ThemeColours;

namespace {

QString golden(const QString& name)
{
    QFile file(QStringLiteral(KORVANE_APP_FIXTURES "/") + name);
    // A file that cannot be opened gives a text naming it, so the comparison in the caller fails
    // and shows which file is absent.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing %1>").arg(name);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class MainWindowThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coloursAreDerivedFromTheAccent_data()
    {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("lighter");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("onHover");
        QTest::addColumn<QString>("onHeader");

        // Brightness about 0.519; its 160 shade is far above 0.6.
        QTest::newRow("default blue") << "#4a90e2" << "#64abff" << "#bedcff" << "black" << "white";
        // 153 grey is exactly 0.6, which is not above it.
        QTest::newRow("grey at the threshold") << "#999999" << "#b8b8b8" << "#f5f5f5" << "black" << "white";
        // 128 blue times 1.2 is 153.6, rounded to 9a, and times 1.6 is 204.8, rounded to cd: the
        // lighter and hover shades.
        QTest::newRow("navy") << "#000080" << "#00009a" << "#0000cd" << "white" << "white";
        // At 1.2 the top channel, 240, would be 288; the excess of 33 comes off the saturation,
        // about 106 to 73, which lifts blue to b6. At 1.6 the excess of 129 uses up the saturation
        // and leaves white.
        QTest::newRow("light accent") << "#f0e68c" << "#fff8b6" << "#ffffff" << "black" << "black";
        // Kept exactly as stored, upper case included.
        QTest::newRow("upper case accent") << "#4A90E2" << "#64abff" << "#bedcff" << "black" << "white";
    }

    void coloursAreDerivedFromTheAccent()
    {
        QFETCH(QString, accent);
        QFETCH(QString, lighter);
        QFETCH(QString, hover);
        QFETCH(QString, onHover);
        QFETCH(QString, onHeader);
        const ThemeColours colours = derive_theme_colours(accent);
        QCOMPARE(colours.accent, accent);
        QCOMPARE(colours.lighter, lighter);
        QCOMPARE(colours.hover_color, hover);
        QCOMPARE(colours.text_color_on_hover, onHover);
        QCOMPARE(colours.text_color_on_header, onHeader);
    }

    void styleSheetsMatchTheirGoldenTextForTheDefaultAccent()
    {
        const ThemeColours colours = derive_theme_colours(QStringLiteral("#4a90e2"));
        QCOMPARE(korvane::app::window_style_sheet(colours), golden(QStringLiteral("window.qss")));
        QCOMPARE(korvane::app::top_bar_style_sheet(colours), golden(QStringLiteral("top_bar.qss")));
        QCOMPARE(korvane::app::base_button_style_sheet(colours, false), golden(QStringLiteral("base_button.qss")));
        QCOMPARE(korvane::app::base_button_style_sheet(colours, true), golden(QStringLiteral("highlighted_button.qss")));
        QCOMPARE(korvane::app::table_style_sheet(colours), golden(QStringLiteral("table.qss")));
    }

    // With an accent other than the default, a default colour written into a sheet by hand shows
    // up as a missing occurrence.
    void everyAccentPlaceTakesTheAccent()
    {
        const ThemeColours colours = derive_theme_colours(QStringLiteral("#123456"));
        const QString table = korvane::app::table_style_sheet(colours);
        // Header top, selected items, combo hover, list border, list selection, scroll handle.
        QCOMPARE(table.count(QStringLiteral("#123456")), 6);
        QCOMPARE(table.count(colours.lighter), 2);
        QCOMPARE(table.count(colours.hover_color), 1);
        QCOMPARE(korvane::app::window_style_sheet(colours).count(QStringLiteral("#123456")), 3);
    }
};

QTEST_APPLESS_MAIN(MainWindowThemeTest)
#include "main_window_theme_test.moc"
