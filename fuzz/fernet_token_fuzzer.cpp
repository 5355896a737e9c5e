// Legacy Fernet tokens come from the user's old settings unchecked. Whatever the text, the lenient
// base64 reader and the decryption end cleanly; a token that opens gives well-formed UTF-8.
// The first input byte chooses the input's use: the text of a token, or the body of a token that
// this target signs with the key itself, so that the input reaches the decryption and the padding
// and text checks behind the HMAC.

#include "accounts/legacy_fernet.h"
#include "integration/core/utf8.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A key in the legacy text form: base64url of 16 signing and 16 encryption bytes.
constexpr std::string_view KEY = "MDEyMzQ1Njc4OWFiY2RlZkFCQ0RFRkdISUpLTE1OT1A=";
constexpr std::string_view SIGNING_KEY = "0123456789abcdef";

void require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string base64url(const std::vector<unsigned char>& bytes)
{
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const auto at = [&bytes](std::size_t index) { return static_cast<unsigned>(bytes[index]); };
    std::string text;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = (at(i) << 16U) | (at(i + 1) << 8U) | at(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            text.push_back(ALPHABET[(group >> static_cast<unsigned>(shift)) & 0x3FU]);
    }
    if (const std::size_t left = bytes.size() - i; left > 0) {
        const unsigned group = (at(i) << 16U) | (left == 2 ? at(i + 1) << 8U : 0U);
        text.push_back(ALPHABET[(group >> 18U) & 0x3FU]);
        text.push_back(ALPHABET[(group >> 12U) & 0x3FU]);
        text.push_back(left == 2 ? ALPHABET[(group >> 6U) & 0x3FU] : '=');
        text.push_back('=');
    }
    return text;
}

std::string signed_token(std::string_view body)
{
    std::vector<unsigned char> bytes(body.begin(), body.end());
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macSize = 0;
    require(HMAC(EVP_sha256(), SIGNING_KEY.data(), static_cast<int>(SIGNING_KEY.size()), bytes.data(), bytes.size(),
                mac.data(), &macSize)
        != nullptr);
    bytes.insert(bytes.end(), mac.begin(), mac.begin() + macSize);
    return base64url(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvane::accounts;
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::optional<std::vector<unsigned char>> decoded = detail::decode_base64_lenient(input);
    if (decoded)
        require(decoded->size() <= input.size() / 4 * 3 + 3);

    const std::string token = (data[0] & 1U) != 0 ? signed_token(input) : std::string(input);
    const std::optional<std::string> password = detail::fernet_decrypt(token, KEY);
    if (password)
        require(korvane::integration::is_valid_utf8(*password));
    // The input as a key opens nothing it was not made for, and never fails uncleanly.
    static_cast<void>(detail::fernet_decrypt(token, input));
    return 0;
}
