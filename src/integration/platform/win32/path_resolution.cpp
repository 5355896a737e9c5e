#include "integration/platform/path_resolution.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

std::optional<std::string> full_path(std::string_view path)
{
    if (holds_nul(path))
        return std::nullopt;
    const std::wstring wide = win32::to_wide(path);
    if (wide.empty())
        return std::nullopt;
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(resolved.size()), resolved.data(), nullptr);
        if (length == 0)
            return std::nullopt;
        if (length < resolved.size()) {
            resolved.resize(length);
            return win32::to_utf8(resolved);
        }
        // Too small: the answer is the size needed, terminating zero included.
        resolved.resize(length);
    }
}

} // namespace korvane::platform
