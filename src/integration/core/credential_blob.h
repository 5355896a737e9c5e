#pragma once

// The secret of a saved password as the Credential Manager holds it. Secrets are UTF-8 text here.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::integration {

// UTF-16 little-endian, without a byte-order mark or a terminating zero; a character above U+FFFF
// takes a surrogate pair. Only a secret that begins with U+FEFF or U+FFFE gets a leading FF FE:
// a reader takes its first two bytes for a mark, and would otherwise drop or misread them.
// nullopt when `secret` is not well-formed UTF-8.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encode_credential_secret(std::string_view secret);

// Read as UTF-16 first (a leading FF FE or FE FF picks the byte order and is dropped; without one,
// little-endian). Bytes that are no valid UTF-16 (an odd count, an unpaired surrogate) are read as
// UTF-8, as other writers leave them. nullopt when they are neither.
[[nodiscard]] std::optional<std::string> decode_credential_secret(std::span<const std::uint8_t> blob);

} // namespace korvane::integration
