/*
 * Decodes the leading character of a UTF-8 text and, as a separate step, turns a code point into
 * UTF-16 units. A failed decode has length 0, so a caller stepping through a text must test for it
 * before advancing.
 */
#include "integration/core/utf8_characters.h"

namespace korvane::integration {

namespace {

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool is_surrogate(char32_t codePoint)
{
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

} // namespace

Utf8Character first_utf8_character(std::string_view text)
{
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The least value that needs this length; a lower result is an overlong form, as 0xC0 0x80
    // would spell 0 in two bytes.
    char32_t smallest = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // A continuation byte, or 0xF8 and above, cannot begin a sequence.
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!is_continuation(byte))
            return {};
        // Each byte adds six bits: 0xE2 0x82 0xAC runs through 0x2 and 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    if (codePoint < smallest || codePoint > LAST_CODE_POINT)
        return {};
    return {codePoint, length};
}

std::optional<Utf16Units> utf16_units(char32_t codePoint)
{
    if (is_surrogate(codePoint) || codePoint > LAST_CODE_POINT)
        return std::nullopt;
    if (codePoint < 0x10000)
        return Utf16Units{{static_cast<char16_t>(codePoint), 0}, 1};
    const char32_t offset = codePoint - 0x10000;
    return Utf16Units{{static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))}, 2};
}

} // namespace korvane::integration
