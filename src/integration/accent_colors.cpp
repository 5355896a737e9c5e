/*
 * Judges how bright a colour looks, chooses the text colour from that, and derives lighter and
 * darker shades as names.
 */
#include "integration/accent_colors.h"

namespace korvane::integration {

double accent_brightness(const QColor& colour)
{
    // Pure green (0, 255, 0) gives 149.685 / 255 = 0.587.
    const double weighted = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
    return weighted / 255;
}

QString text_color_on(const QColor& background, double threshold, const QString& dark, const QString& light)
{
    return accent_brightness(background) > threshold ? dark : light;
}

QString lighter_name(const QColor& accent, int factor)
{
    return accent.lighter(factor).name();
}

QString darker_name(const QColor& accent, int factor)
{
    return accent.darker(factor).name();
}

} // namespace korvane::integration
