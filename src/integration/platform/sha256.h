#pragma once

// SHA-256 from the system's own cryptography: CNG (BCrypt) on Windows, OpenSSL's libcrypto on the
// stand-in.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(std::string_view bytes);

    // The digest of everything fed so far; nullopt when the provider failed at any point. The
    // object is spent afterwards.
    [[nodiscard]] std::optional<Digest> finish();

    // The digest's text form: 64 lower-case hexadecimal digits.
    [[nodiscard]] static std::string hex(const Digest& digest)
    {
        static constexpr char DIGITS[] = "0123456789abcdef";
        std::string text;
        text.reserve(2 * digest.size());
        for (const std::uint8_t byte : digest) {
            text.push_back(DIGITS[byte >> 4]);
            text.push_back(DIGITS[byte & 0x0f]);
        }
        return text;
    }

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace korvane::platform
