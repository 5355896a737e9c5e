/*
 * Finds the legacy key, then checks and decrypts one token with it. Key and token both pass
 * through decode_base64_lenient; fernet_decrypt then tests the layout, the version and the MAC in
 * that order, and only a token that passes all three reaches aes_128_cbc_decrypt. Each failure
 * ends in nullopt, so a caller cannot tell a missing key from a wrong one or from a damaged token.
 */
#include "accounts/legacy_fernet.h"

#include "accounts/secret_text.h"
#include "integration/core/password_store.h"
#include "integration/core/paths.h"
#include "integration/core/process_values.h"
#include "integration/core/utf8.h"

#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>

namespace korvane::accounts {

namespace {

constexpr std::size_t KEY_HALF = 16;
constexpr std::size_t VERSION_SIZE = 1;
constexpr std::size_t TIMESTAMP_SIZE = 8;
constexpr std::size_t IV_SIZE = 16;
constexpr std::size_t BLOCK_SIZE = 16;
constexpr std::size_t MAC_SIZE = 32;
// The decoded token is laid out as version (offset 0), time stamp (1 to 8), IV (9 to 24),
// ciphertext from offset 25, and the MAC in the last 32 bytes.
constexpr std::size_t HEADER_SIZE = VERSION_SIZE + TIMESTAMP_SIZE + IV_SIZE;
constexpr unsigned char FERNET_VERSION = 0x80;

// The 6-bit value of a base64 character of either alphabet, or -1.
int base64_value(unsigned char character)
{
    if (character >= 'A' && character <= 'Z')
        return character - 'A';
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 26;
    if (character >= '0' && character <= '9')
        return character - '0' + 52;
    if (character == '-' || character == '+')
        return 62;
    if (character == '_' || character == '/')
        return 63;
    return -1;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// `key` and `iv` must each point to 16 bytes, the sizes AES-128-CBC reads without being told.
// `size` is a whole number of blocks here, as fernet_decrypt has checked.
std::optional<SecretBytes> aes_128_cbc_decrypt(const unsigned char* key, const unsigned char* iv,
    const unsigned char* ciphertext, std::size_t size)
{
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, iv) != 1)
        return std::nullopt;
    // PKCS7 padding is on by default: the final step rejects padding that is not valid.
    SecretBytes plain(size + BLOCK_SIZE);
    // The two counts add up to the real length. For a 5-byte password in one 16-byte block, the
    // update step holds the block back and writes 0 bytes, the final step strips 11 bytes of
    // padding and writes 5, and the buffer shrinks from 32 to 5.
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(context.get(), plain.data(), &written, ciphertext, static_cast<int>(size)) != 1)
        return std::nullopt;
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) != 1)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return plain;
}

// A file that is missing, cannot be opened or is empty gives an empty result, which the caller
// takes as having no key.
SecretBytes read_key_file()
{
    const std::string path = integration::path_join(integration::process_values().CONFIG_DIR, LEGACY_KEY_FILENAME);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = file.readAll();
    SecretBytes key(content.begin(), content.end());
    // Overwrites the intermediate copy of the key; this has to come after `key` has taken the
    // bytes.
    content.fill('\0');
    return key;
}

} // namespace

namespace detail {

std::optional<std::vector<unsigned char>> decode_base64_lenient(std::string_view text)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    // Counts the characters taken in the current group of four, while `leftover` holds the low
    // bits that have not filled a byte yet. For "QQ==", Q is 16: the second Q gives (16 << 2) |
    // (16 >> 4) = 65, and the two pads then complete the group, leaving the single byte 65.
    int quadPosition = 0;
    int pads = 0;
    unsigned leftover = 0;
    for (const char raw : text) {
        const auto character = static_cast<unsigned char>(raw);
        if (character == '=') {
            // Padding after at least two characters of a group ends the data once the group is full.
            if (quadPosition >= 2 && quadPosition + ++pads >= 4)
                return bytes;
            continue;
        }
        const int value = base64_value(character);
        // Skipping lets a key file with line breaks or spaces around its text still decode.
        if (value < 0)
            continue;
        // Data after a stray "=" starts the count of padding afresh.
        pads = 0;
        const auto bits = static_cast<unsigned>(value);
        switch (quadPosition) {
        case 0:
            leftover = bits;
            quadPosition = 1;
            break;
        case 1:
            bytes.push_back(static_cast<unsigned char>((leftover << 2U) | (bits >> 4U)));
            leftover = bits & 0x0FU;
            quadPosition = 2;
            break;
        case 2:
            bytes.push_back(static_cast<unsigned char>((leftover << 4U) | (bits >> 2U)));
            leftover = bits & 0x03U;
            quadPosition = 3;
            break;
        default:
            bytes.push_back(static_cast<unsigned char>((leftover << 6U) | bits));
            leftover = 0;
            quadPosition = 0;
            break;
        }
    }
    // The text ended inside a group without enough padding, as "QQ" alone would. The bytes may be
    // part of a key, so they are wiped before being given up.
    if (quadPosition != 0) {
        secure_wipe(bytes);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> fernet_decrypt(std::string_view token, std::string_view key)
{
    std::optional<std::vector<unsigned char>> decodedKey = decode_base64_lenient(key);
    if (!decodedKey)
        return std::nullopt;
    const SecretBytes keyBytes(std::move(*decodedKey));
    // 44 characters with one "=" decode to 32 bytes: the first 16 sign, the last 16 encrypt.
    if (keyBytes.size() != 2 * KEY_HALF)
        return std::nullopt;
    const unsigned char* signingKey = keyBytes.data();
    const unsigned char* encryptionKey = keyBytes.data() + KEY_HALF;

    // The smallest token that passes has 25 + 16 + 32 = 73 bytes. The minimum is tested before the
    // remainder because the subtraction is unsigned and would wrap for shorter data.
    const std::optional<std::vector<unsigned char>> data = decode_base64_lenient(token);
    // At least one block of ciphertext (padding always adds one), and whole blocks only.
    if (!data || data->size() < HEADER_SIZE + BLOCK_SIZE + MAC_SIZE
        || (data->size() - HEADER_SIZE - MAC_SIZE) % BLOCK_SIZE != 0)
        return std::nullopt;
    if ((*data)[0] != FERNET_VERSION)
        return std::nullopt;

    // The MAC covers everything before it, the time stamp and IV included. The time stamp's value
    // is not compared with the clock, so a token does not expire here.
    const std::size_t signedSize = data->size() - MAC_SIZE;
    std::array<unsigned char, MAC_SIZE> expected{};
    unsigned int expectedSize = 0;
    // Checked before decryption, so a wrong key or an altered token is refused before its
    // ciphertext is processed. CRYPTO_memcmp takes the same time wherever the first difference
    // lies.
    if (!HMAC(EVP_sha256(), signingKey, static_cast<int>(KEY_HALF), data->data(), signedSize, expected.data(),
            &expectedSize)
        || expectedSize != MAC_SIZE || CRYPTO_memcmp(expected.data(), data->data() + signedSize, MAC_SIZE) != 0)
        return std::nullopt;

    const std::optional<SecretBytes> plain = aes_128_cbc_decrypt(encryptionKey, data->data() + VERSION_SIZE + TIMESTAMP_SIZE,
        data->data() + HEADER_SIZE, signedSize - HEADER_SIZE);
    if (!plain)
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
    // The result is handed on as text, so bytes that are not UTF-8 count as a failed decryption.
    if (!integration::is_valid_utf8(text))
        return std::nullopt;
    return std::string(text);
}

} // namespace detail

std::optional<std::string> legacy_fernet_decrypt(std::string_view token)
{
    // A key in the password store wins, even when it turns out to be the wrong one.
    SecretText storedKey(integration::get_password(LEGACY_KEY_USER).value_or(std::string()));
    // A failed lookup and an empty entry look the same here, and both lead on to the key file.
    if (!storedKey.value().empty())
        return detail::fernet_decrypt(token, storedKey.value());

    const SecretBytes fileKey = read_key_file();
    if (fileKey.empty())
        return std::nullopt;
    return detail::fernet_decrypt(token, {reinterpret_cast<const char*>(fileKey.data()), fileKey.size()});
}

} // namespace korvane::accounts
