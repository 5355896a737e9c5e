#include "integration/platform/filesystem.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/win32/last_error.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

namespace {

bool is_separator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

DWORD attributes_of(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str());
}

} // namespace

std::string executable_folder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto lastSeparator = path.find_last_of(L"\\/");
    if (lastSeparator != std::wstring::npos)
        path.resize(lastSeparator);
    return win32::to_utf8(path);
}

std::error_code create_directories(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    const std::wstring wide = win32::to_wide(path);
    if (wide.empty())
        return std::make_error_code(std::errc::invalid_argument);

    // Create each prefix that ends before a separator, then the whole path; existing folders pass.
    for (std::size_t i = 1; i <= wide.size(); ++i) {
        if (i < wide.size() && !is_separator(wide[i]))
            continue;
        const std::wstring prefix = wide.substr(0, i);
        if (prefix.back() == L':' || is_separator(prefix.back()))
            continue; // a drive such as "C:" or a doubled separator
        if (CreateDirectoryW(prefix.c_str(), nullptr))
            continue;
        const std::error_code error = win32::last_windows_error();
        const DWORD attributes = attributes_of(prefix);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        // UNC server and share names cannot be created but may still be reachable.
        if (attributes == INVALID_FILE_ATTRIBUTES && i < wide.size() && prefix.rfind(L"\\\\", 0) == 0)
            continue;
        return error;
    }
    return {};
}

bool path_exists(std::string_view path)
{
    if (holds_nul(path))
        return false;
    return attributes_of(win32::to_wide(path)) != INVALID_FILE_ATTRIBUTES;
}

bool is_directory(std::string_view path)
{
    if (holds_nul(path))
        return false;
    const DWORD attributes = attributes_of(win32::to_wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace korvane::platform
