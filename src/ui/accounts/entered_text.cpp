/*
 * Trims typed text by converting it to UTF-8, where the shared trim works, and back.
 */
#include "ui/accounts/entered_text.h"

#include "integration/core/utf8.h"

#include <string>

namespace korvane::ui {

QString trimmed_entry(const QString& text)
{
    const std::string utf8 = text.toStdString();
    return QString::fromStdString(std::string(integration::trim_white_space(utf8)));
}

} // namespace korvane::ui
