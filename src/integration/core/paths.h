#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane::integration {

// Appends `second` to `first` with one platform separator between them. None is added when `first`
// is empty or already ends with a backslash or a slash; `second` is appended unchanged.
[[nodiscard]] std::string path_join(std::string_view first, std::string_view second);

// The path of a file beside the executable. No existence test, no normalisation of `rel`.
[[nodiscard]] std::string resource_path(std::string_view rel);

// APPDATA when set and not empty, else the user's home folder, joined with `appname`. `appauthor`
// is ignored: it keeps the shape of the per-user-folder service this stands in for.
[[nodiscard]] std::string user_config_dir(std::string_view appname,
    const std::optional<std::string>& appauthor = std::nullopt);

} // namespace korvane::integration
