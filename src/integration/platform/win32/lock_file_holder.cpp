#include "integration/platform/lock_file_holder.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/win32/unique_handle.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

bool lock_file_held(std::string_view path)
{
    if (holds_nul(path))
        return false;
    const std::wstring wide = win32::to_wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return false;
    // Reading while sharing only reading: refused with a sharing violation exactly while another
    // handle has the file open for writing, as a held QLockFile has; a read-only leftover opens.
    const win32::UniqueHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace korvane::platform
