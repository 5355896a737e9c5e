/*
 * Pins down the bytes in which a secret is stored and how stored bytes become text again. Encoding
 * yields UTF-16 little-endian, or nothing for invalid UTF-8; decoding tries UTF-16 first and UTF-8
 * second. The first test also decodes what it has encoded, so the two functions must be changed
 * together.
 */
#include "integration/core/credential_blob.h"

#include <gtest/gtest.h>

namespace korvane::integration {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

TEST(CredentialBlob, SecretsAreWrittenAsUtf16LittleEndianWithoutMarkOrTerminator)
{
    struct Case {
        std::string secret;
        Bytes blob;
    };
    // The car is U+1F697: less 0x10000 that is 0xF697, whose upper bits 0x3D and lower ten bits
    // 0x297 give the units D83D and DE97, low byte first. U+FFFE needs a mark in front as well,
    // since its bytes FE FF read as the big-endian mark.
    const Case cases[] = {
        {"", {}},
        {"ab", {'a', 0, 'b', 0}},
        {"ă", {0x03, 0x01}},
        {"x🚗", {'x', 0, 0x3D, 0xD8, 0x97, 0xDE}},
        // A first character that reads as a mark is kept behind a mark of its own.
        {"\uFEFFab", {0xFF, 0xFE, 0xFF, 0xFE, 'a', 0, 'b', 0}},
        {"\uFFFEa", {0xFF, 0xFE, 0xFE, 0xFF, 'a', 0}},
        {"a\uFEFF", {'a', 0, 0xFF, 0xFE}},
    };
    for (const Case& c : cases) {
        const std::optional<Bytes> blob = encode_credential_secret(c.secret);
        // Ends the test on an empty result, because the next lines dereference it.
        ASSERT_TRUE(blob) << c.secret;
        EXPECT_EQ(*blob, c.blob) << c.secret;
        EXPECT_EQ(decode_credential_secret(*blob), c.secret) << "round trip of " << c.secret;
    }
}

TEST(CredentialBlob, TextThatIsNoUtf8CannotBeWritten)
{
    EXPECT_EQ(encode_credential_secret("ab\xff"), std::nullopt);
    EXPECT_EQ(encode_credential_secret("\xed\xa0\x80"), std::nullopt) << "an encoded surrogate";
}

TEST(CredentialBlob, BlobsAreReadAsUtf16FirstThenAsUtf8)
{
    struct Case {
        const char* what;
        Bytes blob;
        std::optional<std::string> secret;
    };
    // "ab" is 61 62, a single valid unit 0x6261, so UTF-8 is not tried. "pä" has three bytes and
    // cannot be UTF-16.
    const Case cases[] = {
        {"empty", {}, ""},
        {"little-endian without a mark", {'a', 0, 'b', 0}, "ab"},
        {"little-endian mark dropped", {0xFF, 0xFE, 'a', 0}, "a"},
        {"big-endian mark", {0xFE, 0xFF, 0, 'a', 0x01, 0x03}, "aă"},
        {"a mark alone", {0xFF, 0xFE}, ""},
        {"a surrogate pair", {0x3D, 0xD8, 0x97, 0xDE}, "🚗"},
        {"even-length UTF-8 is valid UTF-16", bytes_of("ab"), "\u6261"},
        {"odd-length UTF-8", bytes_of("pä"), "pä"},
        {"a lone low surrogate, valid UTF-8", bytes_of("A\xdc\x80" "A"), "A\u0700A"},
        {"a high surrogate without its pair, no UTF-8", {0x3D, 0xD8, 'a', 0}, std::nullopt},
        {"a high surrogate at the end, no UTF-8", {'a', 0, 0x3D, 0xD8}, std::nullopt},
        {"odd and no UTF-8", {0xFF}, std::nullopt},
        {"a mark and an odd count", {0xFF, 0xFE, 'a'}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_credential_secret(c.blob), c.secret) << c.what;
}

} // namespace
} // namespace korvane::integration
