#pragma once

// The look the settings and information dialogs share: the colours derived from an accent, the
// style-sheet text and the rules that open and close both sheets.

#include <QColor>
#include <QString>
#include <QStringList>

namespace korvane::ui {

inline constexpr double DIALOG_TEXT_THRESHOLD = 0.62;
inline constexpr int DIALOG_HOVER_FACTOR = 125;
inline constexpr int DIALOG_PRESSED_FACTOR = 115;

// The status colours of the dialogs.
namespace status_color {
inline constexpr char READY[] = "#98c379";
inline constexpr char ATTENTION[] = "#e5c07b";
inline constexpr char FAILURE[] = "#e06c75";
inline constexpr char NEUTRAL[] = "#9aa0aa";
} // namespace status_color

struct DialogAccent {
    QColor color;
    QString name;    // #rrggbb, lower case
    QString hover;   // lighter by 125
    QString pressed; // darker by 115
    double brightness = 0;
    QString text_on_accent; // `dark_text` above the threshold, else white
};

// From a valid accent; each dialog brings its own dark text colour.
[[nodiscard]] DialogAccent derive_dialog_accent(const QColor& accent, const QString& dark_text);

// "rgba(R, G, B, alpha)" of the colour's 8-bit components.
[[nodiscard]] QString rgba_text(const QColor& color, int alpha);

// Builds a sheet rule by rule, one rule per line, declarations in the order given.
class StyleSheetText {
public:
    StyleSheetText& rule(const QString& selector, const QStringList& declarations);
    [[nodiscard]] const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The QDialog and QLabel rules that open both dialogs' sheets.
void add_dialog_opening_rules(StyleSheetText& sheet);
// The QToolTip rule that closes them.
void add_dialog_closing_rules(StyleSheetText& sheet);

// A CLEO state badge's own sheet: the colour, its fill at alpha 28 and its border at alpha 110.
[[nodiscard]] QString badge_style_sheet(const QString& selector, const QColor& color, int font_size_px);

} // namespace korvane::ui
