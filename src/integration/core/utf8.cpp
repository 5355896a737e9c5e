#include "integration/core/utf8.h"

#include <utility>
#include <vector>

namespace korvane::integration {

namespace {

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// The offsets of the characters of `text`; a byte that begins no well-formed character counts as
// one character that is not white space.
std::vector<std::pair<std::size_t, char32_t>> characters_of(std::string_view text)
{
    std::vector<std::pair<std::size_t, char32_t>> characters;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::optional<DecodedCharacter> character = decode_utf8_at(text, offset);
        characters.emplace_back(offset, character ? character->codePoint : U'\uFFFD');
        offset += character ? character->length : 1;
    }
    return characters;
}

} // namespace

std::optional<DecodedCharacter> decode_utf8_at(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80u)
        return DecodedCharacter{lead, 1};

    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - offset < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!is_continuation(byte))
            return std::nullopt;
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return DecodedCharacter{value, length};
}

bool is_valid_utf8(std::string_view text)
{
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::optional<DecodedCharacter> character = decode_utf8_at(text, offset);
        if (!character)
            return false;
        offset += character->length;
    }
    return true;
}

bool is_white_space(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

void append_utf8(std::string& text, char32_t codePoint)
{
    const auto byte = [&text](char32_t bits) { text.push_back(static_cast<char>(static_cast<unsigned char>(bits))); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

std::string_view trim_white_space(std::string_view text)
{
    const auto characters = characters_of(text);
    std::size_t first = 0;
    while (first < characters.size() && is_white_space(characters[first].second))
        ++first;
    std::size_t last = characters.size();
    while (last > first && is_white_space(characters[last - 1].second))
        --last;
    if (first == last)
        return {};
    const std::size_t begin = characters[first].first;
    const std::size_t end = last < characters.size() ? characters[last].first : text.size();
    return text.substr(begin, end - begin);
}

} // namespace korvane::integration
