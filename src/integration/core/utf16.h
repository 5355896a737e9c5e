#pragma once

// UTF-16 code units for the places that hand text to Windows one unit at a time.

#include <array>
#include <cstddef>
#include <optional>

namespace korvane::integration {

struct Utf16Units {
    std::array<char16_t, 2> units{};
    std::size_t count = 0;
};

// The code point in UTF-16: one unit in the basic plane, else a high and a low surrogate.
// nullopt for a surrogate code point or a value above U+10FFFF, which have no strict encoding.
[[nodiscard]] std::optional<Utf16Units> utf16_units(char32_t codePoint);

[[nodiscard]] constexpr bool is_high_surrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

[[nodiscard]] constexpr bool is_low_surrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code point of a high surrogate followed by a low one.
[[nodiscard]] constexpr char32_t surrogate_pair_code_point(char32_t high, char32_t low)
{
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

} // namespace korvane::integration
