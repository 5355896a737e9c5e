#pragma once

// The program's one white-space rule (integration/core/utf8.h) for Qt text.

#include <QString>

namespace korvane::integration {

// `text` without the program's white space at either end. Unlike QString::trimmed, U+001C to U+001F
// count as white space, as everywhere else in the program.
[[nodiscard]] QString white_space_trimmed(const QString& text);

} // namespace korvane::integration
