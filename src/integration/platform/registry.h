#pragma once

// The current user's registry (HKEY_CURRENT_USER). Key paths ("Software\SAMP"), value names and
// texts are UTF-8. Like Windows, the stand-in compares key and value names without letter case.
// Every path is taken below the current-user root (see set_current_user_root).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::platform {

// The key of HKEY_CURRENT_USER that every path below is taken under: "" (the default) is the
// user's own tree. Tests move it to a key of their own (tests/support/registry_sandbox.h), so that
// they never touch the user's keys, such as the SA:MP client's own Software\SAMP.
void set_current_user_root(std::string_view root);
[[nodiscard]] std::string current_user_root();

// `path` below the current-user root, as the backends pass it to the registry.
[[nodiscard]] std::string rooted_current_user_path(std::string_view path);

// An open key, closed when the object goes. Only the functions below make one.
class RegistryKey {
public:
    explicit RegistryKey(std::uintptr_t handle) : m_handle(handle) {}
    ~RegistryKey() { static_cast<void>(close()); }
    RegistryKey(RegistryKey&& other) noexcept : m_handle(other.m_handle) { other.m_handle = 0; }
    RegistryKey& operator=(RegistryKey&& other) noexcept
    {
        if (this != &other) {
            static_cast<void>(close());
            m_handle = other.m_handle;
            other.m_handle = 0;
        }
        return *this;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // RegSetValueExW with REG_SZ: the text as a terminated UTF-16 string.
    [[nodiscard]] std::error_code set_string_value(std::string_view name, std::string_view value);

    // RegCloseKey. The key counts as closed afterwards, whatever the answer.
    [[nodiscard]] std::error_code close();

private:
    std::uintptr_t m_handle;
};

struct RegistryKeyOpen {
    std::optional<RegistryKey> key; // the open key
    std::error_code error;          // otherwise why not
};

// RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_SET_VALUE); WindowsError::FileNotFound when the key
// does not exist.
[[nodiscard]] RegistryKeyOpen open_current_user_key_for_writing(std::string_view path);

// RegCreateKeyW(HKEY_CURRENT_USER, path): the key with write access, created with its missing
// parents when needed.
[[nodiscard]] RegistryKeyOpen create_current_user_key(std::string_view path);

// For checks rather than the program's own work; these two are no part of the registry facility.
struct RegistryStringRead {
    std::optional<std::string> value; // the REG_SZ text
    std::error_code error;            // WindowsError::FileNotFound for a missing key or value
};
[[nodiscard]] RegistryStringRead read_current_user_string(std::string_view path, std::string_view name);

// Removes the key with its subkeys and values; WindowsError::FileNotFound when it does not exist.
[[nodiscard]] std::error_code delete_current_user_key(std::string_view path);

} // namespace korvane::platform
