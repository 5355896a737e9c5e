#pragma once

#include <QColor>
#include <QString>

namespace korvane::integration {

// (0.299 R + 0.587 G + 0.114 B) / 255 over the 8-bit components, summed left to right in double
// precision, so a threshold compares exactly as the themes expect.
[[nodiscard]] double accent_brightness(const QColor& colour);

// `dark` on a background brighter than `threshold` (strictly), otherwise `light`. The main
// window and the dialogs judge with different thresholds and words, so both are parameters.
[[nodiscard]] QString text_color_on(const QColor& background, double threshold, const QString& dark,
    const QString& light);

// The #rrggbb name of the accent made lighter or darker by a QColor factor (120 = 20 % lighter).
[[nodiscard]] QString lighter_name(const QColor& accent, int factor);
[[nodiscard]] QString darker_name(const QColor& accent, int factor);

} // namespace korvane::integration
