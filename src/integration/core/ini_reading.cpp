/*
 * Reads one key of an INI text and tells whether its value is the integer 1. The bytes are decoded
 * to code points, the whole text is parsed into a map for each section plus one for the defaults,
 * the wanted raw value is picked, its references are expanded, and the outcome is tested as a
 * number. Decoding, parsing and expansion each report a breach by an empty optional, which ends
 * the read with false. A syntax error therefore fails the read even when it stands far from the
 * wanted key.
 */
#include "integration/core/ini_reading.h"

#include "integration/core/utf8.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvane::integration::detail {

namespace {

using Text = std::u32string;
using TextView = std::u32string_view;

// The wanted value itself is level 1, so nine nested values that hold percent signs can follow it.
constexpr std::size_t MAX_INTERPOLATION_DEPTH = 10;
constexpr std::size_t MAX_INTERPOLATED_LENGTH = 64 * 1024;

TextView strip_end(TextView text)
{
    while (!text.empty() && is_white_space(text.back()))
        text.remove_suffix(1);
    return text;
}

TextView strip(TextView text)
{
    while (!text.empty() && is_white_space(text.front()))
        text.remove_prefix(1);
    return strip_end(text);
}

// Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF, no cut-off sequence.
std::optional<Text> decode_utf8(std::string_view bytes)
{
    Text text;
    text.reserve(bytes.size());
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::optional<DecodedCharacter> character = decode_utf8_at(bytes, offset);
        if (!character)
            return std::nullopt;
        text.push_back(character->codePoint);
        offset += character->length;
    }
    return text;
}

// Lines end at CR LF, LF or a lone CR.
std::vector<TextView> split_lines(TextView text)
{
    std::vector<TextView> lines;
    std::size_t start = 0;
    // A CR directly before an LF is taken together with it, so the pair does not produce an extra
    // blank line. Text after the last line end counts as a line only when there is some.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\r' && text[i] != U'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Keys compare in lower case; nullopt for a key outside ASCII.
std::optional<Text> key_form(TextView key)
{
    Text lowered;
    for (const char32_t c : key) {
        if (c >= 0x80)
            return std::nullopt;
        lowered.push_back(c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c);
    }
    return lowered;
}

using Options = std::map<Text, std::vector<Text>>;

struct IniFile {
    Options defaults;
    std::map<Text, Options> sections;
};

// Works line by line with three pieces of state: the open section, the value that an indented line
// would extend, and the indentation of the last line that was no continuation. The two pointers
// stay valid as sections and keys are added, since std::map does not move its elements.
std::optional<IniFile> parse(TextView text)
{
    IniFile file;
    Options* section = nullptr;
    std::vector<Text>* value = nullptr; // the key line's value that continuation lines extend
    std::size_t indentLevel = 0;

    for (const TextView line : split_lines(text)) {
        const TextView content = strip(line);
        if (content.starts_with(U'#') || content.starts_with(U';'))
            continue;
        if (content.empty()) {
            // A blank line does not end a value; it is kept as an empty line, since a continuation
            // may still follow. joined() strips those left at the end.
            if (value)
                value->emplace_back();
            continue;
        }
        std::size_t indent = 0;
        // The line holds a character that is not white space, or it would have been skipped above,
        // so this loop stops within it.
        while (is_white_space(line[indent]))
            ++indent;
        // The comparison is with the key line, not with the line before: after a key at column 0,
        // lines indented by 4 and then by 2 both continue it.
        if (value && indent > indentLevel) {
            value->emplace_back(content);
            continue;
        }
        indentLevel = indent;

        // The last "]" closes the name, so "[a]b]" opens the section "a]b", and text behind that
        // bracket is ignored. "[]" is no header and is treated as a key line.
        const std::size_t closing = content.rfind(U']');
        if (content.front() == U'[' && closing != TextView::npos && closing >= 2) {
            const Text name(content.substr(1, closing - 1));
            // The defaults may be opened repeatedly, unlike a named section; a key repeated there
            // still fails the parse below. Section names are compared with case, keys without.
            if (name == U"DEFAULT") {
                section = &file.defaults;
            } else {
                if (file.sections.contains(name))
                    return std::nullopt;
                section = &file.sections[name];
            }
            // Without this an indented line after the header would be added to the last value of
            // the section before.
            value = nullptr;
            continue;
        }
        if (!section)
            return std::nullopt;

        // The first delimiter of either kind splits the line: "a:b=c" is the key "a" with the
        // value "b=c".
        const std::size_t delimiter = content.find_first_of(U"=:");
        if (delimiter == TextView::npos)
            return std::nullopt;
        const TextView rawKey = strip_end(content.substr(0, delimiter));
        const std::optional<Text> key = key_form(rawKey);
        // Only the open section is searched for a duplicate, so a section may repeat a key of the
        // defaults and thereby override it.
        if (rawKey.empty() || !key || section->contains(*key))
            return std::nullopt;
        value = &(*section)[*key];
        value->emplace_back(strip(content.substr(delimiter + 1)));
    }
    return file;
}

Text joined(const std::vector<Text>& lines)
{
    Text text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text.push_back(U'\n');
        text += lines[i];
    }
    // Stripping the end removes blank lines gathered after the value: "1" followed by two empty
    // lines becomes "1" again.
    return Text(strip_end(text));
}

// Expands the references of one section's values. It keeps references to both maps, which must
// outlive it.
class Interpolation {
public:
    Interpolation(const Options& section, const Options& defaults) : m_section(section), m_defaults(defaults) {}

    [[nodiscard]] std::optional<Text> expand(TextView raw)
    {
        Text out;
        if (!expand_into(raw, 1, out))
            return std::nullopt;
        return out;
    }

private:
    [[nodiscard]] const std::vector<Text>* lookup(const Text& key) const
    {
        // The section's own value hides a default of the same name, in references just as in the
        // direct read.
        if (const auto found = m_section.find(key); found != m_section.end())
            return &found->second;
        if (const auto found = m_defaults.find(key); found != m_defaults.end())
            return &found->second;
        return nullptr;
    }

    // Appends the expansion of `rest` to `out`, which all levels share. With base = 0, "%(base)s1"
    // appends "0", goes on after the "s", then appends "1", giving "01". On false, `out` may hold
    // a partial result, which expand() discards.
    [[nodiscard]] bool expand_into(TextView rest, std::size_t depth, Text& out) const
    {
        // This also ends circular references: a value that names itself goes one level deeper each
        // time until level 11 is refused.
        if (depth > MAX_INTERPOLATION_DEPTH)
            return false;
        while (!rest.empty()) {
            const std::size_t percent = rest.find(U'%');
            out += rest.substr(0, percent);
            if (percent == TextView::npos)
                break;
            rest.remove_prefix(percent);
            if (rest.starts_with(U"%%")) {
                out.push_back(U'%');
                rest.remove_prefix(2);
            } else if (rest.starts_with(U"%(")) {
                const std::size_t close = rest.find(U')', 2);
                // Refuses an unclosed reference, an empty name as in "%()s", and a closing bracket
                // without the "s" behind it.
                if (close == TextView::npos || close == 2 || close + 1 >= rest.size() || rest[close + 1] != U's')
                    return false;
                const std::optional<Text> name = key_form(rest.substr(2, close - 2));
                const std::vector<Text>* referenced = name ? lookup(*name) : nullptr;
                if (!referenced)
                    return false;
                const Text value = joined(*referenced);
                // A value without a percent sign is copied directly and uses up no level.
                if (value.find(U'%') != Text::npos) {
                    if (!expand_into(value, depth + 1, out))
                        return false;
                } else {
                    out += value;
                }
                rest.remove_prefix(close + 2);
            } else {
                return false;
            }
            // Checked after each replacement because nested references can multiply the length at
            // each level; the depth limit alone would not bound it.
            if (out.size() > MAX_INTERPOLATED_LENGTH)
                return false;
        }
        // Covers the plain text behind the last reference, which leaves the loop before the check
        // above.
        return out.size() <= MAX_INTERPOLATED_LENGTH;
    }

    const Options& m_section;
    const Options& m_defaults;
};

// An optional sign, then decimal digits with single underscores between them; is it 1?
bool is_integer_one(TextView value)
{
    bool negative = false;
    if (!value.empty() && (value.front() == U'+' || value.front() == U'-')) {
        negative = value.front() == U'-';
        value.remove_prefix(1);
    }
    Text digits;
    bool previousWasDigit = false;
    for (const char32_t c : value) {
        if (c >= U'0' && c <= U'9') {
            digits.push_back(c);
            previousWasDigit = true;
        } else if (c == U'_' && previousWasDigit) {
            // Clearing the flag makes a second underscore in a row fail here and a trailing one
            // fail after the loop; a leading one fails because the flag starts out false.
            previousWasDigit = false;
        } else {
            return false;
        }
    }
    if (digits.empty() || !previousWasDigit)
        return false;
    // Leading zeros do not count: "+0_01" collects "001", whose part from the first non-zero digit
    // is "1". The digits are compared as text, so a long number cannot overflow.
    const std::size_t significant = digits.find_first_not_of(U'0');
    return !negative && significant != Text::npos && TextView(digits).substr(significant) == U"1";
}

// Turns each char into one code point without decoding, which is right for ASCII only.
Text widened(std::string_view ascii)
{
    return Text(ascii.begin(), ascii.end());
}

} // namespace

bool ini_value_is_one(std::string_view file_bytes, std::string_view section, std::string_view key)
{
    // The mark would otherwise stay in the decoded text as U+FEFF in front of the first line.
    if (file_bytes.starts_with("\xEF\xBB\xBF"))
        file_bytes.remove_prefix(3);
    const std::optional<Text> text = decode_utf8(file_bytes);
    if (!text)
        return false;
    const std::optional<IniFile> file = parse(*text);
    if (!file)
        return false;

    // The defaults are held apart from the named sections, so a key found only there is read only
    // if the asked section exists.
    const auto found = file->sections.find(widened(section));
    if (found == file->sections.end())
        return false;
    const Options& options = found->second;
    const std::optional<Text> wanted = key_form(widened(key));
    if (!wanted)
        return false;
    const auto own = options.find(*wanted);
    const auto fallback = file->defaults.find(*wanted);
    const std::vector<Text>* raw = own != options.end() ? &own->second
        : fallback != file->defaults.end()              ? &fallback->second
                                                        : nullptr;
    if (!raw)
        return false;
    // Only the wanted value is expanded; a bad reference in an unrelated key does no harm.
    const std::optional<Text> value = Interpolation(options, file->defaults).expand(joined(*raw));
    return value && is_integer_one(*value);
}

} // namespace korvane::integration::detail
