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
// The files of a game folder that the program looks at, by the names the game and its plug-ins use.
inline constexpr std::string_view GTA_EXECUTABLE_FILENAME = "gta_sa.exe";
inline constexpr std::string_view SAMP_EXECUTABLE_FILENAME = "samp.exe";
inline constexpr std::string_view CLEO_ASI_FILENAME = "CLEO.asi";
inline constexpr std::string_view SAMPFUNCS_ASI_FILENAME = "SAMPFUNCS.asi";
inline constexpr std::string_view CLEO_FOLDER_NAME = "CLEO";
inline constexpr std::string_view INI_PLUGIN_FILENAME = "IniFiles.cleo";
// How the plug-in is named to the user, on every platform.
inline constexpr std::string_view INI_PLUGIN_SHOWN_NAME = "CLEO\\IniFiles.cleo";

inline constexpr std::string_view CLEO_SCRIPT_FILENAME = "korvane.cs";
inline constexpr std::string_view CLEO_SIGNAL_FILENAME = "korvane_signal.ini";
inline constexpr std::string_view CLEO_SIGNAL_SECTION = "korvane";
inline constexpr std::string_view CLEO_SIGNAL_KEY = "dialog_ready";

} // namespace korvane::integration
