#include "integration/core/utf8.h"

namespace korvane::integration {

namespace {

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// The bytes of a white-space character at `offset`, or 0 when none begins there.
std::size_t white_space_length_at(std::string_view text, std::size_t offset)
{
    const std::optional<DecodedCharacter> character = decode_utf8_at(text, offset);
    return character && is_white_space(character->codePoint) ? character->length : 0;
}

// The bytes of the white-space character that ends `text`, or 0 when it ends in another.
// Every byte that is no continuation byte begins a character when the text is read from its
// start (a well-formed sequence holds only continuation bytes after its first), so the last
// character begins at the last such byte, and it ends the text only when it takes every byte
// after it; otherwise the text ends in stray continuation bytes, which are no white space.
std::size_t trailing_white_space_length(std::string_view text)
{
    constexpr std::size_t LONGEST_SEQUENCE = 4;
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < LONGEST_SEQUENCE) {
        --start;
        if (!is_continuation(static_cast<unsigned char>(text[start]))) {
            const std::size_t length = white_space_length_at(text, start);
            return start + length == text.size() ? length : 0;
        }
    }
    return 0;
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
    // Character by character from each end, so a long text costs nothing to keep.
    std::size_t begin = 0;
    while (const std::size_t length = white_space_length_at(text, begin))
        begin += length;
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t length = trailing_white_space_length(text.substr(begin, end - begin));
        if (length == 0)
            break;
        end -= length;
    }
    return text.substr(begin, end - begin);
}

} // namespace korvane::integration
