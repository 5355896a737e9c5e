/*
 * Checks how the icon recolours an SVG: it takes a template, replaces the token #FF5B00 with the
 * accent and loads the result into its renderer. Most tests write TEMPLATE to a temporary folder,
 * construct the icon from that path and set colours. They then compare template_svg(), which must
 * stay as read, with shown_svg(), which carries the accent, and some also check pixels from
 * rendered(). A path with no file behind it leads to the built-in drawing instead.
 */
#include "ui/settings/themed_login_icon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

using korvane::ui::ThemedLoginIcon;

namespace {

// Gives an empty path when the file can't be opened or is written short. The QFile closes as the
// function returns, so the text is on disk before the caller uses the path.
QString write_template(const QTemporaryDir& folder, const QByteArray& svg)
{
    const QString path = folder.filePath(QStringLiteral("icon.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return QString();
    return path;
}

QImage rendered(ThemedLoginIcon& icon)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Starting from transparent makes alpha 0 mean that
    // nothing was drawn there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawing is stretched to 48 pixels: one unit of the 10-unit template becomes 4.8 pixels,
    // one unit of a 64-unit drawing 0.75.
    icon.renderer()->render(&painter, QRectF(0, 0, 48, 48));
    return image;
}

// Holds the token twice in upper case, as the upper half's fill and in the title, and once in
// lower case as the lower half's fill. A correct replacement changes two places and leaves the
// third.
const QByteArray TEMPLATE = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                            R"(<rect width="10" height="5" fill="#FF5B00"/><rect y="5" width="10" height="5" fill="#ff5b00"/>)"
                            R"(<title>#FF5B00</title></svg>)";

} // namespace

class ThemedLoginIconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWidgetIsSetUpAsAHeaderIcon()
    {
        const ThemedLoginIcon icon(QStringLiteral("/no/such/file.svg"));
        QCOMPARE(icon.objectName(), QStringLiteral("themedLoginIcon"));
        QCOMPARE(icon.minimumSize(), QSize(48, 48));
        QCOMPARE(icon.maximumSize(), QSize(48, 48));
        QVERIFY(!icon.autoFillBackground());
        QCOMPARE(icon.styleSheet(), QStringLiteral("background: transparent; border: none;"));
        QCOMPARE(icon.toolTip(), QStringLiteral("SAMP Korvane"));
        QCOMPARE(icon.accent_color(), QColor(QStringLiteral("#ff5b00")));
    }

    void theTokenIsReplacedExactlyByTheUpperCaseColour_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("written");

        QTest::newRow("default accent") << "#4a90e2" << "#4A90E2";
        // Qt reads eight digits as alpha first, so 80 is the alpha and 4a90e2 the colour that is
        // written.
        QTest::newRow("alpha is dropped") << "#804a90e2" << "#4A90E2";
        QTest::newRow("a colour name") << "navy" << "#000080";
        // Replacing the token with itself must leave the text equal to the template.
        QTest::newRow("the token itself") << "#FF5B00" << "#FF5B00";
    }

    void theTokenIsReplacedExactlyByTheUpperCaseColour()
    {
        QFETCH(QString, colour);
        QFETCH(QString, written);
        const QTemporaryDir folder;
        // The first colour differs from those in the rows, so the expected text can only come from
        // setAccentColor().
        ThemedLoginIcon icon(write_template(folder, TEMPLATE), QStringLiteral("#123456"));
        icon.setAccentColor(colour);
        QString expected = QString::fromUtf8(TEMPLATE);
        expected.replace(QStringLiteral("#FF5B00"), written);
        QCOMPARE(icon.shown_svg(), expected);
        // The lower-case spelling is no token and keeps its colour.
        QVERIFY(icon.shown_svg().contains(QStringLiteral("#ff5b00")));
        QCOMPARE(icon.template_svg(), QString::fromUtf8(TEMPLATE));
    }

    void eachColourStartsFromTheTemplate()
    {
        const QTemporaryDir folder;
        ThemedLoginIcon icon(write_template(folder, TEMPLATE));
        icon.setAccentColor(QStringLiteral("#111111"));
        // Had the first colour been written into the template, no token would be left for the
        // second to replace and #111111 would stay.
        icon.setAccentColor(QStringLiteral("#222222"));
        QVERIFY(!icon.shown_svg().contains(QStringLiteral("#111111")));
        QCOMPARE(icon.shown_svg().count(QStringLiteral("#222222")), 2);
        const QImage image = rendered(icon);
        // Row 10 is about 2 units down, in the upper half; row 38 is about 8 units down, in the
        // half with the lower-case fill.
        QCOMPARE(image.pixelColor(24, 10), QColor(QStringLiteral("#222222")));
        QCOMPARE(image.pixelColor(24, 38), QColor(QStringLiteral("#ff5b00")));
    }

    void anInvalidColourChangesNothing()
    {
        const QTemporaryDir folder;
        ThemedLoginIcon icon(write_template(folder, TEMPLATE), QStringLiteral("#4a90e2"));
        const QString before = icon.shown_svg();
        icon.setAccentColor(QStringLiteral("not a colour"));
        // Five digits is not a length QColor accepts, so this fails despite looking like a colour.
        icon.setAccentColor(QStringLiteral("#12345"));
        QCOMPARE(icon.shown_svg(), before);
        QCOMPARE(icon.accent_color(), QColor(QStringLiteral("#4a90e2")));
    }

    void anInvalidFirstColourLeavesTheIconEmptyUntilAValidOne()
    {
        const QTemporaryDir folder;
        ThemedLoginIcon icon(write_template(folder, TEMPLATE), QStringLiteral("nonsense"));
        QVERIFY(icon.shown_svg().isEmpty());
        // With no valid colour yet nothing has been loaded, not even the uncoloured template.
        QVERIFY(!icon.renderer()->isValid());
        icon.setAccentColor(QStringLiteral("#4a90e2"));
        QVERIFY(icon.renderer()->isValid());
    }

    void withoutTheFileTheBuiltInDrawingTakesTheAccent()
    {
        ThemedLoginIcon icon(QStringLiteral("/no/such/login-modern.svg"), QStringLiteral("#00ff00"));
        QCOMPARE(icon.template_svg(), ThemedLoginIcon::builtin_svg());
        QVERIFY(icon.renderer()->isValid());
        QCOMPARE(icon.renderer()->defaultSize(), QSize(64, 64));
        const QImage image = rendered(icon);
        // The arrow's shaft at y = 32 of 64, the frame's right side at x = 54 of 64.
        QCOMPARE(image.pixelColor(8, 24), QColor(QStringLiteral("#00ff00")));
        // Pixel 40 is about 54 units across at 0.75 pixels per unit. The frame keeps its own
        // colour, so only the arrow follows the accent.
        QCOMPARE(image.pixelColor(40, 24), QColor(QStringLiteral("#e9e8df")));
        QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
    }
};

QTEST_MAIN(ThemedLoginIconTest)
#include "themed_login_icon_test.moc"
