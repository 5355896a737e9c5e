#include "integration/core/credential_blob.h"

#include "integration/core/secret_wipe.h"
#include "integration/core/utf16.h"
#include "integration/core/utf8.h"

namespace korvane::integration {

namespace {

// Reads UTF-16 bytes into the empty `text`; false when they are no valid UTF-16.
bool read_utf16(std::span<const std::uint8_t> bytes, std::string& text)
{
    if (bytes.size() % 2 != 0)
        return false;
    bool bigEndian = false;
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        bigEndian = bytes[0] == 0xFE;
        bytes = bytes.subspan(2);
    }
    const auto unit_at = [&](std::size_t index) -> char32_t {
        const std::uint8_t first = bytes[2 * index];
        const std::uint8_t second = bytes[2 * index + 1];
        return bigEndian ? (char32_t(first) << 8) | second : (char32_t(second) << 8) | first;
    };

    const std::size_t units = bytes.size() / 2;
    // A unit gives at most three bytes of UTF-8, a pair four. Reserved at once, the text never
    // moves to a larger buffer, which would leave the characters read so far in the one let go.
    text.reserve(units * 3);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unit_at(i);
        if (is_low_surrogate(unit))
            return false;
        if (!is_high_surrogate(unit)) {
            append_utf8(text, unit);
            continue;
        }
        if (i + 1 == units || !is_low_surrogate(unit_at(i + 1)))
            return false;
        append_utf8(text, surrogate_pair_code_point(unit, unit_at(++i)));
    }
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encode_credential_secret(std::string_view secret)
{
    std::vector<std::uint8_t> blob;
    // What a malformed text leaves half encoded; a blob handed out leaves nothing.
    const WipeOnExit wipeLeftover(blob);
    // At most two bytes per byte of UTF-8, the leading FF FE included: the blob never reallocates.
    blob.reserve(secret.size() * 2);
    const auto put_unit = [&blob](char32_t unit) {
        blob.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        blob.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    if (secret.starts_with("\uFEFF") || secret.starts_with("\uFFFE"))
        put_unit(0xFEFF);
    std::size_t offset = 0;
    while (offset < secret.size()) {
        const std::optional<DecodedCharacter> character = decode_utf8_at(secret, offset);
        if (!character)
            return std::nullopt;
        offset += character->length;
        const std::optional<Utf16Units> units = utf16_units(character->codePoint);
        for (std::size_t i = 0; i < units->count; ++i) // a decoded character always has its units
            put_unit(units->units[i]);
    }
    return blob;
}

std::optional<std::string> decode_credential_secret(std::span<const std::uint8_t> blob)
{
    std::string text;
    // What is left once the answer took the text, or the text that was no answer; a short text is
    // copied out, not handed over.
    const WipeOnExit wipeLeftover(text);
    if (!read_utf16(blob, text)) {
        wipe_secret(text);
        text.assign(blob.begin(), blob.end());
        if (!is_valid_utf8(text))
            return std::nullopt;
    }
    return text;
}

} // namespace korvane::integration
