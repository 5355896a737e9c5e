#include "integration/platform/file_times.h"

#include "integration/platform/win32/wide_text.h"

#include <windows.h>

#include <cstdint>

namespace korvane::platform {

std::optional<double> file_modified_seconds(std::string_view path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !GetFileAttributesExW(win32::to_wide(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return std::nullopt;
    // 100 ns ticks since 1601; the Unix epoch lies 11644473600 s later.
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    constexpr double TICKS_PER_SECOND = 1e7;
    constexpr double EPOCH_OFFSET_SECONDS = 11644473600.0;
    return static_cast<double>(ticks) / TICKS_PER_SECOND - EPOCH_OFFSET_SECONDS;
}

} // namespace korvane::platform
