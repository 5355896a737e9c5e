#pragma once

// When a file was last written.

#include <optional>
#include <string_view>

namespace korvane::platform {

// The last modification of the regular file at `path`, in wall-clock seconds since 1970 with the
// fraction; nullopt when there is no regular file there or its time cannot be read.
[[nodiscard]] std::optional<double> file_modified_seconds(std::string_view path);

} // namespace korvane::platform
