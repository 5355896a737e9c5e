#pragma once

#include "ui/settings/dialog_palette.h"

#include <QString>

namespace korvane::ui {

// The accent the settings dialog falls back to, and its text colour on bright accents.
inline constexpr char SETTINGS_FALLBACK_ACCENT[] = "#4a90e2";
inline constexpr char SETTINGS_DARK_TEXT[] = "#101216";

// The settings dialog's whole style sheet for one accent, keyed on the dialog's object names.
[[nodiscard]] QString settings_dialog_style_sheet(const DialogAccent& accent);

} // namespace korvane::ui
