#pragma once

// Strict UTF-8 decoding and encoding for the rules that look at single characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::integration {

struct DecodedCharacter {
    char32_t codePoint;
    std::size_t length; // bytes taken from the text
};

// The character that begins at byte `offset`; nullopt for a malformed, overlong or surrogate
// sequence, a code point above U+10FFFF, or an offset at the end.
[[nodiscard]] std::optional<DecodedCharacter> decode_utf8_at(std::string_view text, std::size_t offset);

// True when the whole text is well-formed UTF-8.
[[nodiscard]] bool is_valid_utf8(std::string_view text);

// The Unicode white space that the trimming rules remove: U+0009 to U+000D, U+001C to U+0020,
// U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
[[nodiscard]] bool is_white_space(char32_t c);

// The text without white space (as above) at either end. A byte that begins no well-formed
// character counts as a character that is not white space.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

// Appends the UTF-8 form of a scalar value (not a surrogate, at most U+10FFFF).
void append_utf8(std::string& text, char32_t codePoint);

} // namespace korvane::integration
