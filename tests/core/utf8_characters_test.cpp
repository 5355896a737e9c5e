/*
 * Checks two conversion steps with tables of cases: the first character of a UTF-8 text becomes a
 * code point and a byte length, and a code point becomes one or two UTF-16 units. The decoder
 * signals a refusal with length 0, the encoder with an empty optional. Surrogates tell the two
 * steps apart, since the decoder lets them through and the encoder does not.
 */
#include "integration/core/utf8_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::integration {
namespace {

TEST(Utf8Characters, DecodesOneWellFormedCharacterAtATime)
{
    struct Case {
        std::string text;
        char32_t codePoint;
        std::size_t length;
    };
    // Rows sit on the upper limits of the lengths: DF BF gives 0x1F << 6 | 0x3F = 0x7FF, the last
    // code point that fits two bytes. The NUL row needs its explicit size, because a bare literal
    // would end at the NUL and give an empty text, which is refused.
    const Case cases[] = {
        {"a", U'a', 1},
        {std::string("\0b", 2), 0, 1},
        {"é!", 0xE9, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"€", 0x20AC, 3},
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"😀x", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\xED\xA0\xBD", 0xD83D, 3}, // a surrogate: decoded, refused by the UTF-16 step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const Utf8Character character = first_utf8_character(c.text);
        EXPECT_EQ(character.codePoint, c.codePoint);
        EXPECT_EQ(character.length, c.length);
    }
}

TEST(Utf8Characters, RefusesMalformedSequences)
{
    // Overlong means that a shorter form exists: E0 9F BF would give 0x1F << 6 | 0x3F = 0x7FF,
    // which fits two bytes.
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
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(first_utf8_character(text).length, 0u);
    }
}

TEST(Utf16Units, BasicPlaneInOneUnitOthersAsASurrogatePairAndSurrogatesNotAtAll)
{
    struct Case {
        char32_t codePoint;
        std::u16string units; // empty: no strict encoding
    };
    // For a pair, 0x10000 is taken off and the rest split into ten and ten bits: 0x1F600 leaves
    // 0xF600, so D800 + 0x3D and DC00 + 0x200.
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
        // Stops the test here on a refusal, so that the next line does not read an empty optional.
        ASSERT_TRUE(encoded);
        EXPECT_EQ(std::u16string(encoded->units.data(), encoded->count), c.units);
    }
}

} // namespace
} // namespace korvane::integration
