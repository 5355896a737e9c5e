#pragma once

#include "integration/platform/filesystem.h"

#include <string_view>

namespace korvane::integration {

namespace detail {
inline constexpr char CLEO_RESOURCE_RELATIVE_TEXT[] = {'r', 'e', 's', 'o', 'u', 'r', 'c', 'e', 's',
    platform::PATH_SEPARATOR, 'c', 'l', 'e', 'o', platform::PATH_SEPARATOR, 'k', 'o', 'r', 'v', 'a', 'n', 'e',
    '.', 'c', 's', '\0'};
} // namespace detail

// The program's copy of the CLEO script, relative to the executable's folder: three parts joined
// with the platform's separator ("resources\cleo\korvane.cs" on Windows).
inline constexpr std::string_view CLEO_RESOURCE_RELATIVE = detail::CLEO_RESOURCE_RELATIVE_TEXT;
inline constexpr std::string_view CLEO_SCRIPT_FILENAME = "korvane.cs";
inline constexpr std::string_view CLEO_SIGNAL_FILENAME = "korvane_signal.ini";
inline constexpr std::string_view CLEO_SIGNAL_SECTION = "korvane";
inline constexpr std::string_view CLEO_SIGNAL_KEY = "dialog_ready";

} // namespace korvane::integration
