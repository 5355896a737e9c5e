/*
 * Answers folder and existence questions from the host's real file system and creates folders
 * there. Given paths that hold a NUL are turned away first, because the system's calls stop at a
 * NUL and would act on a shorter path.
 */
#include "integration/platform/filesystem.h"

#include "integration/platform/nul_text.h"

#include <filesystem>

// Files of the stand-in desktop are the host's real files.

namespace korvane::platform {

namespace fs = std::filesystem;

std::string executable_folder()
{
    std::error_code error;
    // The kernel's link names the running binary; when it cannot be read, the current folder is
    // the answer.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path(error).string();
    return executable.parent_path().string();
}

std::error_code create_directories(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    if (path.empty())
        return std::make_error_code(std::errc::invalid_argument);
    std::error_code error;
    fs::create_directories(fs::path(path), error);
    if (error)
        return error;
    // Success means that a folder is at the path now, whether this call made it or it was there
    // before.
    if (!fs::is_directory(fs::path(path), error))
        return std::make_error_code(std::errc::not_a_directory);
    return {};
}

bool path_exists(std::string_view path)
{
    if (holds_nul(path))
        return false;
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

bool is_directory(std::string_view path)
{
    if (holds_nul(path))
        return false;
    std::error_code error;
    return fs::is_directory(fs::path(path), error);
}

} // namespace korvane::platform
