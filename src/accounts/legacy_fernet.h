#pragma once

// Decryption of the Fernet tokens in which earlier versions kept passwords. Read only, during the
// one-time move of those passwords into the password store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::accounts {

// Every Fernet token begins with these characters: the version byte 0x80 and the zero high bits of
// its time stamp, in base64url.
inline constexpr std::string_view FERNET_TOKEN_PREFIX = "gAAAA";

// The user name under which the password store may hold the legacy key.
inline constexpr std::string_view LEGACY_KEY_USER = "fernet_key";
// The file in the configuration folder that may hold it otherwise.
inline constexpr std::string_view LEGACY_KEY_FILENAME = "fernet.key";

// The password in `token`, decrypted with the legacy key; nullopt when there is no key or the token
// does not decrypt with it. The key comes from the password store (user LEGACY_KEY_USER); only when
// that gives none is the file LEGACY_KEY_FILENAME in the configuration folder read.
[[nodiscard]] std::optional<std::string> legacy_fernet_decrypt(std::string_view token);

namespace detail {

// Base64 as the legacy writer's reader took it: the URL-safe and the standard alphabet both, other
// characters skipped, "=" ending the data once it completes a group of four.
[[nodiscard]] std::optional<std::vector<unsigned char>> decode_base64_lenient(std::string_view text);

// `token` decrypted with the 44-character `key` text.
[[nodiscard]] std::optional<std::string> fernet_decrypt(std::string_view token, std::string_view key);

} // namespace detail

} // namespace korvane::accounts
