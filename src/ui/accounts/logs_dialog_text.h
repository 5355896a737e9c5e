#pragma once

// The texts of the log viewer that depend on the view: item names, status line, style sheet.

#include "accounts/activity_views.h"

#include <QString>

namespace korvane::ui {

// A saved day as "05 March 2024"; a date that does not parse stays as it is.
[[nodiscard]] QString saved_day_text(const QString& date);

// "<source> · <n> event(s) · Detailed diagnostics are saved automatically".
[[nodiscard]] QString activity_status_text(const accounts::ActivityView& view, qsizetype count);

// The viewer's style sheet for an accent colour text.
[[nodiscard]] QString logs_dialog_style_sheet(const QString& accent);

} // namespace korvane::ui
