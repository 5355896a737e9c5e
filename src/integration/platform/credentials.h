#pragma once

// Generic credentials of the Windows Credential Manager (CredReadW, CredWriteW, CredDeleteW with
// CRED_TYPE_GENERIC). Targets, user names and comments are UTF-8; the blob is stored as given.
// The system compares target names without regard to letter case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvane::platform {

// CRED_PERSIST_* values.
enum class CredentialPersist : std::uint32_t { Session = 1, LocalMachine = 2, Enterprise = 3 };

struct GenericCredential {
    std::string userName; // empty when the entry has none
    std::vector<std::uint8_t> blob;
    std::string comment; // empty when the entry has none
    CredentialPersist persist = CredentialPersist::Enterprise;
};

struct CredentialRead {
    std::optional<GenericCredential> credential; // the entry, when the target holds one
    std::error_code error;                       // otherwise why not: WindowsError::NotFound when it holds none
};

// CredReadW(target, CRED_TYPE_GENERIC, 0).
[[nodiscard]] CredentialRead read_generic_credential(std::string_view target);

// CredWriteW with flags 0 of a generic credential (no attributes, no target alias); replaces the
// entry the target held.
[[nodiscard]] std::error_code write_generic_credential(std::string_view target, const GenericCredential& credential);

// CredDeleteW(target, CRED_TYPE_GENERIC, 0); WindowsError::NotFound when the target holds none.
[[nodiscard]] std::error_code delete_generic_credential(std::string_view target);

} // namespace korvane::platform
