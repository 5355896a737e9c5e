/*
 * Checks the shared styles for buttons and line edits. Buttons are judged by a pixel they really
 * paint, as a fill shows only there; the line edit is judged by its style sheet text.
 */
#include "integration/widget_styles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using korvane::integration::style_button;
using korvane::integration::style_lineedit;

namespace {

// The colour a button paints just inside its left edge, clear of the corner and of the text.
QColor inner_edge_colour(QPushButton& button)
{
    button.resize(160, 40);
    // Renders the button into an image without the window having to be shown.
    const QImage image = button.grab().toImage();
    // Four pixels in is past the 2 pixel border, which has the same colour as the fill of a
    // primary button.
    return image.pixelColor(4, image.height() / 2);
}

} // namespace

class WidgetStylesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPrimaryButtonIsFilledAndAnOutlinedOneIsNot()
    {
        QWidget backdrop;
        // A known black behind the buttons, so the accent colour can only come from a button
        // itself.
        backdrop.setStyleSheet(QStringLiteral("background: #000000;"));
        QPushButton primary(QStringLiteral("Salvează"), &backdrop);
        style_button(&primary);
        QCOMPARE(inner_edge_colour(primary), QColor(QStringLiteral("#61afef")));

        QPushButton outlined(QStringLiteral("Anulează"), &backdrop);
        style_button(&outlined, false);
        QVERIFY(outlined.styleSheet().contains(QStringLiteral("2px solid #61afef")));
        QVERIFY(inner_edge_colour(outlined) != QColor(QStringLiteral("#61afef")));
    }

    void aLineEditGetsItsDarkStyle()
    {
        QLineEdit edit;
        style_lineedit(&edit);
        // Compares the whole text, so any change to the style has to be made here as well.
        QCOMPARE(edit.styleSheet(), QStringLiteral("padding: 6px; border-radius: 6px; background: #3e4451; color: white;"));
    }
};

QTEST_MAIN(WidgetStylesTest)
#include "widget_styles_test.moc"
