/*
 * Checks the conversions between code points, UTF-8 and UTF-16, and the trimming built on top of
 * them. decode_utf8_at is tested first, because later tests lean on it: the encoder is checked by
 * decoding its output, and trim_white_space is compared with a slow model that decodes from the
 * start. Most of the values sit at the edges of ranges, where a wrong comparison shows. Inputs are
 * byte strings, often malformed on purpose, so SCOPED_TRACE or a message prints them in readable
 * form.
 */
#include "integration/core/utf16.h"
#include "integration/core/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::integration {
namespace {

TEST(Utf8Decoding, DecodesOneWellFormedCharacterAtATime)
{
    struct Case {
        std::string text;
        char32_t codePoint;
        std::size_t length;
    };
    // Includes the highest code point of two, three and four bytes: 0xDF 0xBF, for example, is
    // 0x1F shifted by 6 plus 0x3F, or 0x7FF. The text with U+0000 needs an explicit length, since
    // a plain literal would end there. In "é!" the length must be 2, leaving the next character
    // unread.
    const Case cases[] = {
        {"a", U'a', 1},
        {std::string("\0b", 2), 0, 1},
        {"é!", 0xE9, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"€", 0x20AC, 3},
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"😀x", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const std::optional<DecodedCharacter> character = decode_utf8_at(c.text, 0);
        ASSERT_TRUE(character);
        EXPECT_EQ(character->codePoint, c.codePoint);
        EXPECT_EQ(character->length, c.length);
        EXPECT_TRUE(is_valid_utf8(c.text));
    }
}

TEST(Utf8Decoding, RefusesMalformedSequences)
{
    const std::string cases[] = {
        "",
        "\x80",             // a continuation byte on its own
        "\xC3",             // cut short
        "\xC3(",            // no continuation
        "\xC0\x80",         // overlong NUL
        "\xE0\x9F\xBF",     // overlong U+07FF
        "\xF0\x8F\xBF\xBF", // overlong U+FFFF
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFF",
        "\xED\xA0\xBD", // a high surrogate, which has no UTF-8 form
        "\xED\xBF\xBF", // a low surrogate
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_FALSE(decode_utf8_at(text, 0));
        // Empty text is the one exception: it has no character to decode, yet nothing in it is
        // malformed, so it is valid.
        EXPECT_EQ(is_valid_utf8(text), text.empty());
    }
}

TEST(Utf8Decoding, ReadsAtAnOffsetAndValidatesTheWholeText)
{
    // The characters begin at bytes 0, 1 and 4, and the text has 8 bytes. Offset 2 is therefore a
    // continuation byte, and offset 8, the size itself, gives none instead of reading past the
    // end.
    const std::string text = "a€😀";
    const std::optional<DecodedCharacter> euro = decode_utf8_at(text, 1);
    ASSERT_TRUE(euro);
    EXPECT_EQ(euro->codePoint, 0x20ACu);
    EXPECT_FALSE(decode_utf8_at(text, 2)) << "the middle of a character";
    EXPECT_FALSE(decode_utf8_at(text, text.size()));

    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_FALSE(is_valid_utf8(text + "\xF0\x9F")) << "a last character cut short";
    // A hex escape runs on for as long as hex digits follow, so the letter after it must not be
    // one of a to f; z ends it.
    EXPECT_FALSE(is_valid_utf8("a\x80z"));
}

TEST(Utf8Encoding, EveryLengthDecodesBackToTheSameCodePoint)
{
    // The values pair up around each change of length, such as 0x7F and 0x80, and 0xD7FF and
    // 0xE000 enclose the surrogates. The lengths below match them by index.
    const char32_t codePoints[] = {0, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF};
    const std::size_t lengths[] = {1, 1, 2, 2, 3, 3, 3, 3, 4, 4};
    for (std::size_t i = 0; i < std::size(codePoints); ++i) {
        SCOPED_TRACE(static_cast<std::uint32_t>(codePoints[i]));
        std::string text;
        append_utf8(text, codePoints[i]);
        ASSERT_EQ(text.size(), lengths[i]);
        const std::optional<DecodedCharacter> character = decode_utf8_at(text, 0);
        ASSERT_TRUE(character);
        EXPECT_EQ(character->codePoint, codePoints[i]);
    }
}

TEST(WhiteSpace, CoversTheUnicodeSpacesAndStopsAtTheirEdges)
{
    // The second list holds the neighbours of the first: 0x08 and 0x0E enclose the range from 0x09
    // to 0x0D, 0x84 and 0x86 enclose 0x85, and 0x200B follows 0x200A.
    const char32_t spaces[] = {0x09, 0x0D, 0x1C, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    const char32_t others[] = {0x08, 0x0E, 0x1B, 0x21, 0x84, 0x86, 0x200B, 0xFEFF, U'a'};
    for (const char32_t c : spaces)
        EXPECT_TRUE(is_white_space(c)) << static_cast<std::uint32_t>(c);
    for (const char32_t c : others)
        EXPECT_FALSE(is_white_space(c)) << static_cast<std::uint32_t>(c);
}

// Reads the text from its start into characters, each byte that begins none counting as one.
std::string_view trimmed_by_decoding_all(std::string_view text)
{
    std::vector<std::pair<std::size_t, bool>> characters; // offset, white space
    for (std::size_t offset = 0; offset < text.size();) {
        const std::optional<DecodedCharacter> character = decode_utf8_at(text, offset);
        // A byte that begins no character is recorded as not being white space, so it stops the
        // trimming. In "x\xE2\xE2\x80\x80" the entries start at 0, 1 and 2; only the last, U+2000,
        // is white space, which leaves "x\xE2".
        characters.emplace_back(offset, character && is_white_space(character->codePoint));
        offset += character ? character->length : 1;
    }
    std::size_t first = 0;
    while (first < characters.size() && characters[first].second)
        ++first;
    std::size_t last = characters.size();
    while (last > first && characters[last - 1].second)
        --last;
    // Empty text, or nothing but white space; leaving here also keeps characters[first] below from
    // being read past the end.
    if (first == last)
        return {};
    // The kept part ends where the first dropped character begins, or at the end of the text if
    // none was dropped there.
    const std::size_t end = last < characters.size() ? characters[last].first : text.size();
    return text.substr(characters[first].first, end - characters[first].first);
}

TEST(WhiteSpace, TrimsCharactersNotBytesAtBothEnds)
{
    struct Case {
        std::string text;
        std::string trimmed;
    };
    // A stray byte at an end protects the white space behind it: in "x \xA0" the last byte is no
    // character, so the space before it stays.
    const Case cases[] = {
        {"  a b \t\r\n", "a b"},
        {"\xE3\x80\x80x\xC2\xA0", "x"},                     // U+3000, U+00A0
        {"\xE2\x80\xA8\xE2\x80\xA9", ""},                  // U+2028, U+2029
        {"x\x80", "x\x80"},                                   // a stray continuation byte
        {"x \xA0", "x \xA0"},                                 // the second byte of U+00A0 alone
        {"x\xC2\xA0\xA0", "x\xC2\xA0\xA0"},                   // U+00A0, then a stray byte
        {"x\xE2\xE2\x80\x80", "x\xE2"},                       // a cut sequence, then U+2000
        {"\xE2\x80\x80\x80x", "\x80x"},                       // U+2000, then a stray byte
        {"x\xF0\x80\x80\x80 ", "x\xF0\x80\x80\x80"},            // an overlong form is no character
        {"x\xED\xA0\x80 ", "x\xED\xA0\x80"},                   // nor a surrogate
        {"\xC2\x85x\xC2\x85", "x"},                           // U+0085
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(trim_white_space(c.text), c.trimmed);
    }
}

TEST(WhiteSpace, TrimsAsReadingTheWholeTextFromItsStartWould)
{
    // Pieces that make white space, its parts and every kind of malformed sequence meet.
    const std::string pieces[] = {" ", "\t", "a", "\xC2", "\xA0", "\x80", "\xE2", "\x80\x80", "\xE3\x80\x80",
        "\xF0\x9F\x98\x80", "\xF0", "\xED\xA0\x80", "\xC2\x85", "\xE2\x80\xA9", "\xFF"};
    // The fixed seed makes a failing round repeat on the same standard library.
    std::mt19937 random(20);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Zero pieces are allowed, so empty text is covered too.
        const auto count = std::uniform_int_distribution<int>(0, 8)(random);
        for (int i = 0; i < count; ++i)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        ASSERT_EQ(trim_white_space(text), trimmed_by_decoding_all(text)) << ::testing::PrintToString(text);
    }
}

TEST(Utf16Units, BasicPlaneInOneUnitOthersAsASurrogatePairAndSurrogatesNotAtAll)
{
    struct Case {
        char32_t codePoint;
        std::u16string units; // empty: no strict encoding
    };
    const Case cases[] = {
        {U'a', u"a"},
        {0xE9, u"\u00E9"},
        {0xFFFF, u"\uFFFF"},
        {0x10000, u"\xD800\xDC00"},
        {0x1F600, u"\xD83D\xDE00"},
        {0x10FFFF, u"\xDBFF\xDFFF"},
        {0xD800, u""},
        {0xDFFF, u""},
        {0x110000, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.codePoint));
        const std::optional<Utf16Units> encoded = utf16_units(c.codePoint);
        if (c.units.empty()) {
            EXPECT_FALSE(encoded);
            continue;
        }
        ASSERT_TRUE(encoded);
        // Only the first `count` units belong to the result.
        EXPECT_EQ(std::u16string(encoded->units.data(), encoded->count), c.units);
        // For a pair, the halves must also come in the right order and join back into the original
        // code point.
        if (encoded->count == 2) {
            EXPECT_TRUE(is_high_surrogate(encoded->units[0]));
            EXPECT_TRUE(is_low_surrogate(encoded->units[1]));
            EXPECT_EQ(surrogate_pair_code_point(encoded->units[0], encoded->units[1]), c.codePoint);
        }
    }
}

TEST(Utf16Units, SurrogateRangesEndWhereTheyShould)
{
    // High surrogates run from 0xD800 to 0xDBFF and low ones from 0xDC00 to 0xDFFF, so 0xDC00 is
    // tested against both functions.
    EXPECT_FALSE(is_high_surrogate(0xD7FF));
    EXPECT_TRUE(is_high_surrogate(0xDBFF));
    EXPECT_FALSE(is_high_surrogate(0xDC00));
    EXPECT_TRUE(is_low_surrogate(0xDC00));
    EXPECT_TRUE(is_low_surrogate(0xDFFF));
    EXPECT_FALSE(is_low_surrogate(0xE000));
}

} // namespace
} // namespace korvane::integration
