#pragma once

// Text arrives as UTF-8 and is typed one character (code point) at a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane::integration {

struct Utf8Character {
    char32_t codePoint = 0;
    // Bytes it takes up; 0 when the text does not start with a well-formed sequence.
    std::size_t length = 0;
};

// The character at the start of `text`. Overlong forms, stray or missing continuation bytes and
// values above U+10FFFF are malformed. A surrogate written as a three-byte sequence is decoded as
// such, so that the UTF-16 step can refuse it.
[[nodiscard]] Utf8Character first_utf8_character(std::string_view text);

struct Utf16Units {
    std::array<char16_t, 2> units{};
    std::size_t count = 0;
};

// The code point in UTF-16: one unit in the basic plane, else a high and a low surrogate.
// nullopt for a surrogate code point or a value above U+10FFFF, which have no strict encoding.
[[nodiscard]] std::optional<Utf16Units> utf16_units(char32_t codePoint);

} // namespace korvane::integration
