/*
 * Gives a regular file's last write time in fractional seconds since the Unix epoch, or nullopt
 * when there is none to read.
 */
#include "integration/platform/file_times.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace korvane::platform {

std::optional<double> file_modified_seconds(std::string_view path)
{
    std::error_code error;
    const std::filesystem::path file{std::u8string(path.begin(), path.end())};
    if (path.empty() || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    // The file clock's epoch is up to the library, so the time is moved to the system clock before
    // it is counted.
    const auto since_epoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return std::chrono::duration<double>(since_epoch).count();
}

} // namespace korvane::platform
