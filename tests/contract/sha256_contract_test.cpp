/*
 * Hashes known inputs with Sha256 and compares the hex text of each digest with the expected one.
 * Each input is fed through update in pieces of several sizes before finish gives the digest, so
 * results must not depend on how the data was split.
 */
#include "integration/platform/sha256.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

// The FIPS 180-2 examples, fed in pieces of every size so that chunk borders cannot matter.
TEST(Sha256Contract, MatchesTheStandardVectorsWhateverThePieces)
{
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // Pieces of 7 straddle the 64-byte blocks of SHA-256, pieces of 64 match them, and 1 << 20
        // is 1048576, enough to take even the longest input at once.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1} << 20}) {
            // Skips the million-byte input here, which would need a million update calls.
            if (piece == 1 && c.input.size() > 1000)
                continue;
            // Each piece size starts a new hash. substr shortens the last piece to what is left,
            // so "abc" in pieces of 64 is one update of 3 bytes.
            Sha256 hash;
            for (std::size_t at = 0; at < c.input.size(); at += piece)
                hash.update(std::string_view(c.input).substr(at, piece));
            const std::optional<Sha256::Digest> digest = hash.finish();
            ASSERT_TRUE(digest.has_value());
            EXPECT_EQ(Sha256::hex(*digest), c.digest) << c.input.size() << " bytes in pieces of " << piece;
        }
    }
}

} // namespace
} // namespace korvane::platform
