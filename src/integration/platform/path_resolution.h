#pragma once

// Making a path absolute. Paths are UTF-8 in the platform's own form.

#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

// The absolute form of `path` as the system resolves it (GetFullPathNameW on Windows): relative
// text is taken against the process's current folder, "." and ".." components are resolved, and
// a trailing separator stays. Nothing needs to exist. nullopt when the system cannot resolve the
// text (an empty path, among others).
[[nodiscard]] std::optional<std::string> full_path(std::string_view path);

} // namespace korvane::platform
