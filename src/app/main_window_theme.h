#pragma once

// The main window's style sheets, worked out from the accent colour on every theme application.

#include <QString>

namespace korvane::app {

// The accent and what the window derives from it. The two text colours are "black" or "white".
struct ThemeColours {
    // Inserted exactly as stored.
    QString accent;
    // lighter(120) and lighter(160), as #rrggbb.
    QString lighter;
    QString hover_color;
    // Judged on hover_color, though also used on hover backgrounds painted in the accent.
    QString text_color_on_hover;
    // Judged on the accent.
    QString text_color_on_header;

    friend bool operator==(const ThemeColours&, const ThemeColours&) = default;
};

// Brighter than this (strictly) takes black text.
inline constexpr double MAIN_WINDOW_TEXT_THRESHOLD = 0.6;

[[nodiscard]] ThemeColours derive_theme_colours(const QString& accent);

// Set on the window itself, so it reaches every child and every dialog parented to it.
[[nodiscard]] QString window_style_sheet(const ThemeColours& colours);
[[nodiscard]] QString top_bar_style_sheet(const ThemeColours& colours);
// The accent-bordered button: plain (header and action buttons) or highlighted (launch button).
[[nodiscard]] QString base_button_style_sheet(const ThemeColours& colours, bool highlight);
// Also styles the header and the login-method selectors in the cells.
[[nodiscard]] QString table_style_sheet(const ThemeColours& colours);

} // namespace korvane::app
