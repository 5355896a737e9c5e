/*
 * Splits a code point into UTF-16 units, refusing values that have none.
 */
#include "integration/core/utf16.h"

namespace korvane::integration {

std::optional<Utf16Units> utf16_units(char32_t codePoint)
{
    if (is_high_surrogate(codePoint) || is_low_surrogate(codePoint) || codePoint > 0x10FFFF)
        return std::nullopt;
    if (codePoint < 0x10000)
        return Utf16Units{{static_cast<char16_t>(codePoint), 0}, 1};
    const char32_t offset = codePoint - 0x10000;
    // U+1F600 gives offset 0xF600: its top ten bits make 0xD83D, its low ten 0xDE00.
    return Utf16Units{{static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))}, 2};
}

} // namespace korvane::integration
