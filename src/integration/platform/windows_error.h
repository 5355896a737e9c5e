#pragma once

// Windows error codes (GetLastError values and registry status codes) as std::error_code, with
// the system's own description, on both backends.

#include <cstdint>
#include <string>
#include <system_error>

namespace korvane::platform {

// The codes the program tells apart.
enum class WindowsError : std::uint32_t {
    FileNotFound = 2,
    AccessDenied = 5,
    InvalidHandle = 6,
    InvalidParameter = 87,
    AlreadyExists = 183,
    InvalidDirectory = 267,
    KeyDeleted = 1018,
    NotFound = 1168,
    NoSuchLogonSession = 1312,
};

// The system's description of a code, without a line end.
[[nodiscard]] std::string windows_error_description(std::uint32_t code);

// The portable condition a code stands for, so that a code compares with std::errc as a
// system_category code does on Windows: the C++ library's own mapping there, and the same
// conditions for the codes the stand-in answers with.
[[nodiscard]] std::error_condition windows_error_condition(std::uint32_t code);

// The category whose message() is that description and whose conditions are those above.
[[nodiscard]] const std::error_category& windows_category();

[[nodiscard]] inline std::error_code windows_error(std::uint32_t code)
{
    return {static_cast<int>(code), windows_category()};
}

[[nodiscard]] inline std::error_code windows_error(WindowsError code)
{
    return windows_error(static_cast<std::uint32_t>(code));
}

} // namespace korvane::platform
