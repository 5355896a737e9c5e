#pragma once

// Folders and the executable's location. Paths are UTF-8 in the platform's own form.

#include <string>
#include <string_view>
#include <system_error>

namespace korvane::platform {

// The separator the platform's path rules join with.
#ifdef _WIN32
inline constexpr char PATH_SEPARATOR = '\\';
#else
inline constexpr char PATH_SEPARATOR = '/';
#endif

// The absolute path of the folder that holds the running executable, without a trailing separator.
[[nodiscard]] std::string executable_folder();

// Creates the folder and every missing parent. An existing folder is no error; a file in the way is.
[[nodiscard]] std::error_code create_directories(std::string_view path);

// True when something (a file or a folder) exists at the path.
[[nodiscard]] bool path_exists(std::string_view path);

// True when a folder exists at the path.
[[nodiscard]] bool is_directory(std::string_view path);

} // namespace korvane::platform
