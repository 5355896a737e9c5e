/*
 * Checks how a background picks one of two text colours and how lighter and darker shades are
 * named. A brightness strictly above the threshold gives the first colour passed, anything else
 * the second.
 */
#include "integration/accent_colors.h"

#include <QtTest>

using korvane::integration::accent_brightness;
using korvane::integration::darker_name;
using korvane::integration::lighter_name;
using korvane::integration::text_color_on;

class AccentColorsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textColourFollowsTheThreshold_data()
    {
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<QString>("expected");

        // The grey rows can be worked out as level / 255: 154 gives 0.604 and passes 0.6, 160
        // gives 0.627 and passes 0.62, 157 gives 0.616 and does not.
        QTest::newRow("default accent is dark") << "#4a90e2" << 0.6 << "white";
        // 153 grey lands on 0.6 exactly: not strictly brighter.
        QTest::newRow("exactly the threshold") << "#999999" << 0.6 << "white";
        QTest::newRow("one step above") << "#9a9a9a" << 0.6 << "black";
        QTest::newRow("navy") << "#000080" << 0.6 << "white";
        QTest::newRow("dialog threshold") << "#a0a0a0" << 0.62 << "black";
        QTest::newRow("below dialog threshold") << "#9d9d9d" << 0.62 << "white";
    }

    void textColourFollowsTheThreshold()
    {
        QFETCH(QString, background);
        QFETCH(double, threshold);
        QFETCH(QString, expected);
        QCOMPARE(text_color_on(QColor(background), threshold, QStringLiteral("black"), QStringLiteral("white")),
            expected);
    }

    void brightnessIsExactForGrey()
    {
        // 153 / 255 is 0.6. A result a hair above it would turn the "exactly the threshold" row
        // black.
        QCOMPARE(accent_brightness(QColor(153, 153, 153)), 0.6);
        QCOMPARE(accent_brightness(QColor(0, 0, 0)), 0.0);
    }

    void shadesAreLowerCaseNames()
    {
        // A factor of 100 leaves the colour as it is, so the only difference from the input is the
        // case of the letters.
        QCOMPARE(lighter_name(QColor(QStringLiteral("#4A90E2")), 100), QStringLiteral("#4a90e2"));
        QCOMPARE(lighter_name(QColor(QStringLiteral("#4a90e2")), 120), QColor(QStringLiteral("#4a90e2")).lighter(120).name());
        QCOMPARE(darker_name(QColor(QStringLiteral("#4a90e2")), 115), QColor(QStringLiteral("#4a90e2")).darker(115).name());
    }
};

// QColor works without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(AccentColorsTest)
#include "accent_colors_test.moc"
