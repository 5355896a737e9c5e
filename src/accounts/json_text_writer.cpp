/*
 * Walks a JsonValue recursively and appends its text to one string shared by the whole walk.
 * append_value picks the form by type and hands arrays and objects to append_container, which
 * calls it back one level deeper, while append_string writes both text values and member names. A
 * false from one of them is passed straight up to write_json_text, which drops the partly filled
 * string.
 */
#include "accounts/json_text_writer.h"

#include "integration/core/utf16.h"
#include "integration/core/utf8.h"

#include <cmath>

namespace korvane::accounts {

namespace {

constexpr int INDENT_WIDTH = 4;

void append_unicode_escape(std::string& out, char32_t unit)
{
    static constexpr char HEX[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += HEX[(unit >> static_cast<unsigned>(shift)) & 0xFU];
}

// Works on decoded characters, since the escapes need code points and not bytes. On false, `out`
// keeps the opening quote and what was written before the invalid sequence.
bool append_string(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t position = 0;
    while (position < text.size()) {
        const std::optional<integration::DecodedCharacter> character = integration::decode_utf8_at(text, position);
        if (!character)
            return false;
        position += character->length;
        const char32_t code = character->codePoint;
        switch (code) {
        case U'"': out += "\\\""; break;
        case U'\\': out += "\\\\"; break;
        case U'\n': out += "\\n"; break;
        case U'\r': out += "\\r"; break;
        case U'\t': out += "\\t"; break;
        case U'\b': out += "\\b"; break;
        case U'\f': out += "\\f"; break;
        default:
            if (code >= 0x20 && code <= 0x7E) {
                out += static_cast<char>(code);
            } else {
                // A decoded character always has its units: one escape each, a surrogate pair above U+FFFF.
                const std::optional<integration::Utf16Units> units = integration::utf16_units(code);
                for (std::size_t i = 0; i < units->count; ++i)
                    append_unicode_escape(out, units->units[i]);
            }
        }
    }
    out += '"';
    return true;
}

void append_line_break(std::string& out, int depth)
{
    out += '\n';
    out.append(static_cast<std::size_t>(depth * INDENT_WIDTH), ' ');
}

bool append_value(std::string& out, const JsonValue& value, int depth);

// An array or an object: each element or member on its own line, one level deeper.
bool append_container(std::string& out, const JsonValue& value, int depth)
{
    const bool isObject = value.is_object();
    // Without this case an empty container would get a line break between its brackets.
    if (value.empty()) {
        out += isObject ? "{}" : "[]";
        return true;
    }
    out += isObject ? '{' : '[';
    bool first = true;
    // For an array, items() gives the index as key, which is why the key is written for objects
    // only.
    for (const auto& item : value.items()) {
        if (!first)
            out += ',';
        first = false;
        append_line_break(out, depth + 1);
        if (isObject) {
            if (!append_string(out, item.key()))
                return false;
            out += ": ";
        }
        if (!append_value(out, item.value(), depth + 1))
            return false;
    }
    append_line_break(out, depth);
    out += isObject ? '}' : ']';
    return true;
}

bool append_value(std::string& out, const JsonValue& value, int depth)
{
    switch (value.type()) {
    case JsonValue::value_t::null:
        out += "null";
        return true;
    case JsonValue::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return true;
    case JsonValue::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return true;
    // Kept apart from the signed case so that values above the signed 64-bit maximum do not turn
    // negative.
    case JsonValue::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return true;
    case JsonValue::value_t::number_float:
        // JSON has no notation for infinity or NaN, and dump() would write them as null without
        // reporting it.
        if (!std::isfinite(value.get<double>()))
            return false;
        // The shortest text that reads back as the same number.
        out += value.dump();
        return true;
    case JsonValue::value_t::string:
        return append_string(out, value.get_ref<const std::string&>());
    case JsonValue::value_t::array:
    case JsonValue::value_t::object:
        return append_container(out, value, depth);
    case JsonValue::value_t::binary:
    case JsonValue::value_t::discarded:
        return false;
    }
    return false;
}

} // namespace

std::optional<std::string> write_json_text(const JsonValue& value)
{
    std::string out;
    if (!append_value(out, value, 0))
        return std::nullopt;
    return out;
}

} // namespace korvane::accounts
