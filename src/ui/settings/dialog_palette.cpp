/*
 * Turns one accent colour into the colours a dialog's sheet needs and puts style-sheet text
 * together. A dialog derives its accent first, then fills one StyleSheetText with the opening
 * rules, its own rules and the closing rule, in that order. The badge gets a small separate sheet.
 * Nothing is kept between calls.
 */
#include "ui/settings/dialog_palette.h"

#include "integration/accent_colors.h"

namespace korvane::ui {

DialogAccent derive_dialog_accent(const QColor& accent, const QString& dark_text)
{
    DialogAccent derived;
    derived.color = accent;
    derived.name = accent.name();
    derived.hover = integration::lighter_name(accent, DIALOG_HOVER_FACTOR);
    derived.pressed = integration::darker_name(accent, DIALOG_PRESSED_FACTOR);
    derived.brightness = integration::accent_brightness(accent);
    derived.text_on_accent = integration::text_color_on(accent, DIALOG_TEXT_THRESHOLD, dark_text,
        QStringLiteral("#ffffff"));
    return derived;
}

QString rgba_text(const QColor& color, int alpha)
{
    // The arguments are integers, so no replaced text can bring in a new % marker for the next
    // arg(). #e5c07b with alpha 28 gives "rgba(229, 192, 123, 28)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

StyleSheetText& StyleSheetText::rule(const QString& selector, const QStringList& declarations)
{
    // join() only puts "; " between declarations, so the closing text ends the last one: "QLabel {
    // background: transparent; border: none; }".
    m_text += selector + QStringLiteral(" { ") + declarations.join(QStringLiteral("; ")) + QStringLiteral("; }\n");
    return *this;
}

void add_dialog_opening_rules(StyleSheetText& sheet)
{
    sheet.rule(QStringLiteral("QDialog"),
             {QStringLiteral("background-color: #17191f"), QStringLiteral("color: #ecece8"),
                 QStringLiteral("font-family: 'Segoe UI'"), QStringLiteral("font-size: 13px")})
        .rule(QStringLiteral("QLabel"), {QStringLiteral("background: transparent"), QStringLiteral("border: none")});
}

void add_dialog_closing_rules(StyleSheetText& sheet)
{
    sheet.rule(QStringLiteral("QToolTip"),
        {QStringLiteral("color: #f2f2ee"), QStringLiteral("background-color: #252932"),
            QStringLiteral("border: 1px solid #3c424d"), QStringLiteral("padding: 5px")});
}

QString badge_style_sheet(const QString& selector, const QColor& color, int font_size_px)
{
    constexpr int FILL_ALPHA = 28;
    constexpr int BORDER_ALPHA = 110;
    StyleSheetText sheet;
    // The 12px radius is half the 24px height the information dialog fixes for its badge, which
    // rounds the ends fully.
    sheet.rule(selector,
        {QStringLiteral("color: ") + color.name(), QStringLiteral("background-color: ") + rgba_text(color, FILL_ALPHA),
            QStringLiteral("border: 1px solid ") + rgba_text(color, BORDER_ALPHA),
            QStringLiteral("border-radius: 12px"), QStringLiteral("padding: 2px 9px"),
            QStringLiteral("font-size: %1px").arg(font_size_px), QStringLiteral("font-weight: 800"),
            QStringLiteral("letter-spacing: 0.7px")});
    // text() refers into the local sheet; returning by value copies it before the sheet is gone.
    return sheet.text();
}

} // namespace korvane::ui
