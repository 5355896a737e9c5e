#pragma once

#include "integration/core/constants.h"

#include <stdexcept>
#include <string_view>

namespace korvane::integration {

// The SA:MP client's own key under HKEY_CURRENT_USER and the value it takes the game from.
inline constexpr std::string_view SAMP_REGISTRY_KEY = "Software\\SAMP";
inline constexpr std::string_view SAMP_GTA_EXE_VALUE = "gta_sa_exe";
inline constexpr std::string_view GTA_EXECUTABLE = GTA_EXECUTABLE_FILENAME;

// The one error set_samp_gta_path raises: the GTA folder holds no gta_sa.exe. what() is the text
// shown to the user, "Nu am găsit gta_sa.exe în " followed by the folder exactly as passed.
class FileNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Points the SA:MP client at the game in `gta_folder` (UTF-8): writes the REG_SZ value gta_sa_exe
// of Software\SAMP, creating the key when it is missing, as the normalised folder (see
// normalize_gta_folder) joined with gta_sa.exe, and prints "[INFO] Am setat gta_sa_exe la <path>".
// Without the registry facility it returns at once and checks nothing. Throws FileNotFoundError
// when nothing exists at that path (a blank folder included), before touching the registry. Every
// registry failure is reported only by a "[WARN] Nu am putut seta registry SAMP: " line.
void set_samp_gta_path(std::string_view gta_folder);

} // namespace korvane::integration
