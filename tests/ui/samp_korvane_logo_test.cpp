/*
 * Checks a logo widget of fixed size in three ways: its static helpers for width and font family
 * with tables, its size, font and colour through getters, and its painting by rendering into an
 * image and counting pixels. The tests share no state. The layout they rest on is 2 px, SAMP, 7
 * px, KOR, 7 px, VANE and 3 px, so the offsets in the painting test have to change together with
 * content_width_for.
 */
#include "ui/settings/samp_korvane_logo.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QtTest>

using korvane::ui::SampKorvaneLogo;

class SampKorvaneLogoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWidthRoundsTheWordsAndMarginsUp_data()
    {
        QTest::addColumn<double>("samp");
        QTest::addColumn<double>("kor");
        QTest::addColumn<double>("vane");
        QTest::addColumn<int>("width");

        // The advances add up to 197.7, which with 19 px makes 216.7 and rounds up to 217. Only
        // the sum is rounded: rounding each word first would give 71 + 56 + 72 + 19 = 218.
        QTest::newRow("fractional advances") << 70.2 << 56.0 << 71.5 << 217;
        // 19 px of margins and gaps on top of whole advances.
        QTest::newRow("whole advances") << 80.0 << 50.0 << 70.0 << 219;
        QTest::newRow("just above a whole pixel") << 80.0 << 50.0 << 70.01 << 220;
    }

    void theWidthRoundsTheWordsAndMarginsUp()
    {
        QFETCH(double, samp);
        QFETCH(double, kor);
        QFETCH(double, vane);
        QFETCH(int, width);
        QCOMPARE(SampKorvaneLogo::content_width_for({samp, kor, vane}), width);
    }

    void theFamilyIsTheBundledFontOrTheFirstInstalledFallback_data()
    {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("family");

        // The registered font wins although the installed list does not name it.
        QTest::newRow("bundled font") << "Archivo Black" << QStringList{"Impact"} << "Archivo Black";
        QTest::newRow("list order, not installed order")
            << "" << QStringList{"Impact", "Arial Black", "DejaVu Sans"} << "Arial Black";
        QTest::newRow("last listed family") << "" << QStringList{"Segoe UI Black"} << "Segoe UI Black";
        // Upper and lower case count, so neither name is accepted and Arial is the last resort,
        // returned without being in the installed list.
        QTest::newRow("names match exactly") << "" << QStringList{"arial black", "impact"} << "Arial";
        QTest::newRow("nothing suitable") << "" << QStringList{"DejaVu Sans"} << "Arial";
    }

    void theFamilyIsTheBundledFontOrTheFirstInstalledFallback()
    {
        QFETCH(QString, preferred);
        QFETCH(QStringList, installed);
        QFETCH(QString, family);
        const std::optional<QString> registered = preferred.isEmpty() ? std::nullopt : std::optional(preferred);
        QCOMPARE(SampKorvaneLogo::choose_family(registered, installed), family);
    }

    void theBundledFontIsRegisteredAndSizesTheWidget()
    {
        const SampKorvaneLogo logo(QStringLiteral("#ff0000"));
        QCOMPARE(SampKorvaneLogo::font_family(), QStringLiteral("Archivo Black"));
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Archivo Black")));
        // Measured with the logo's own font, so the expected width follows the metrics on the
        // machine at hand instead of a fixed number.
        const QFontMetricsF metrics(SampKorvaneLogo::logo_font());
        const int expected = SampKorvaneLogo::content_width_for({metrics.horizontalAdvance(QStringLiteral("SAMP")),
            metrics.horizontalAdvance(QStringLiteral("KOR")), metrics.horizontalAdvance(QStringLiteral("VANE"))});
        QCOMPARE(logo.size(), QSize(expected, 50));
        QCOMPARE(logo.minimumSize(), logo.size());
        QCOMPARE(logo.maximumSize(), logo.size());
        QCOMPARE(logo.sizeHint(), logo.size());
        QCOMPARE(logo.minimumSizeHint(), logo.size());
        QCOMPARE(logo.objectName(), QStringLiteral("sampLogo"));
        QCOMPARE(logo.toolTip(), QStringLiteral("SAMP KOR VANE"));
        QVERIFY(logo.testAttribute(Qt::WA_TranslucentBackground));
        // The colour argument does not colour it.
        QCOMPARE(logo.accent_color(), QColor(QStringLiteral("#e9e8df")));
        const QFont font = SampKorvaneLogo::logo_font();
        QCOMPARE(font.pixelSize(), 28);
        QCOMPARE(font.weight(), QFont::Black);
        QCOMPARE(font.stretch(), 96);
        // Percentage spacing of 94 tightens the words, so a change here also changes the measured
        // advances and with them the widget's width.
        QCOMPARE(font.letterSpacingType(), QFont::PercentageSpacing);
        QCOMPARE(font.letterSpacing(), 94.0);
    }

    void onlyAValidDifferentColourRepaints()
    {
        SampKorvaneLogo logo;
        logo.setAccentColor(QStringLiteral("nonsense"));
        QCOMPARE(logo.accent_color(), QColor(QStringLiteral("#e9e8df")));
        // The same colour in upper case: the parsed values are equal, whatever the text looks
        // like.
        logo.setAccentColor(QStringLiteral("#E9E8DF"));
        QCOMPARE(logo.accent_color(), QColor(QStringLiteral("#e9e8df")));
        logo.setAccentColor(QStringLiteral("#102030"));
        QCOMPARE(logo.accent_color(), QColor(QStringLiteral("#102030")));
    }

    void kOrIsOutlinedWhileTheOtherWordsAreFilled()
    {
        SampKorvaneLogo logo;
        logo.setAccentColor(QStringLiteral("#ffffff"));
        QImage image(logo.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels; cleared first, it holds alpha later only where the
        // widget painted.
        image.fill(Qt::transparent);
        logo.render(&image);
        const QFontMetricsF metrics(SampKorvaneLogo::logo_font());
        const qreal sampEnd = 2.0 + metrics.horizontalAdvance(QStringLiteral("SAMP"));
        const qreal korEnd = sampEnd + 7.0 + metrics.horizontalAdvance(QStringLiteral("KOR"));
        // Gives the share of pixels in a range of columns, over the full height, that are more
        // than half opaque. Bounds are cut to whole pixels and the right one is left out, so a
        // range has to span at least one column or the division has no pixels to divide by.
        const auto coverage = [&](qreal from, qreal to) {
            int lit = 0;
            int all = 0;
            for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x) {
                for (int y = 0; y < image.height(); ++y) {
                    ++all;
                    lit += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
                }
            }
            return static_cast<double>(lit) / all;
        };
        const double samp = coverage(2.0, sampEnd);
        const double kor = coverage(sampEnd + 7.0, korEnd);
        const double vane = coverage(korEnd + 7.0, image.width() - 3.0);
        // An outline of 1.55 px covers well under two thirds of what the filled letters cover.
        QVERIFY2(kor < samp * 0.65 && kor < vane * 0.65, qPrintable(QStringLiteral("%1 %2 %3").arg(samp).arg(kor).arg(vane)));
        // Rules out that KOR was not drawn at all, which the upper bound alone would accept.
        QVERIFY(kor > 0);
    }
};

QTEST_MAIN(SampKorvaneLogoTest)
#include "samp_korvane_logo_test.moc"
