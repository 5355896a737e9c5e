#include "support/held_file.h"

#include <stdexcept>

#ifdef _WIN32
#include "integration/platform/win32/wide_text.h"

#include <windows.h>
#else
#include "integration/platform/standin/file_operations_control.h"
#endif

namespace korvane::testing {

#ifdef _WIN32

struct HeldFile::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
};

HeldFile::HeldFile(std::string path, Sharing sharing) : m_path(std::move(path)), m_handle(std::make_unique<Handle>())
{
    // Share mode 0 makes other opens fail until the handle closes; FILE_SHARE_READ still admits
    // readers.
    const DWORD share = sharing == Sharing::read_shared ? FILE_SHARE_READ : 0;
    m_handle->file = CreateFileW(platform::win32::to_wide(m_path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    // After a throw here the destructor does not run, so it never sees an invalid handle.
    if (m_handle->file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + m_path + " open");
}

HeldFile::~HeldFile()
{
    CloseHandle(m_handle->file);
}

bool running_under_wine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

#else

struct HeldFile::Handle {};

HeldFile::HeldFile(std::string path, Sharing sharing) : m_path(std::move(path))
{
    platform::standin::hold_open_elsewhere(m_path, sharing == Sharing::read_shared
            ? platform::standin::HeldSharing::read_shared
            : platform::standin::HeldSharing::exclusive);
}

HeldFile::~HeldFile()
{
    platform::standin::release_held_file(m_path);
}

bool running_under_wine()
{
    return false;
}

#endif

} // namespace korvane::testing
