#pragma once

#include "ui/settings/dialog_palette.h"

#include <QString>

namespace korvane::ui {

// The accent the information dialog falls back to (for itself only), and its text colour on
// bright accents.
inline constexpr char INFO_FALLBACK_ACCENT[] = "#ff5b00";
inline constexpr char INFO_DARK_TEXT[] = "#111318";

// The information dialog's whole style sheet for one accent.
[[nodiscard]] QString info_dialog_style_sheet(const DialogAccent& accent);

} // namespace korvane::ui
