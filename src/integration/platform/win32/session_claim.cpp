#include "integration/platform/session_claim.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/win32/last_error.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

SessionClaim SessionClaim::take(std::string_view name, std::string_view folder)
{
    if (!is_claim_name(name) || holds_nul(folder))
        return {NO_HANDLE, nul_text_error()};
    // Not inheritable (no security attributes), so a started game never keeps the name alive.
    // Whoever makes the mutex holds the name: the object, and with it the name, lasts until its
    // last handle is closed, which the system does when the holder's process ends. Only processes
    // of the session make names under Local\, so the folder adds nothing here.
    const std::wstring full = L"Local\\" + win32::to_wide(name);
    // What the last error holds after a new mutex is not documented: cleared first, it can only
    // be this call's ERROR_ALREADY_EXISTS.
    SetLastError(ERROR_SUCCESS);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, full.c_str());
    const std::error_code error = win32::last_windows_error();
    if (mutex == nullptr) {
        // The name exists and this token may not open it (an elevated first run made it): the
        // mutex is still someone's.
        return {NO_HANDLE, error, error == windows_error(WindowsError::AccessDenied)};
    }
    if (error == windows_error(WindowsError::AlreadyExists)) {
        CloseHandle(mutex);
        return {NO_HANDLE, error, true};
    }
    return {reinterpret_cast<std::intptr_t>(mutex), {}};
}

void SessionClaim::release()
{
    if (m_handle != NO_HANDLE)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = NO_HANDLE;
}

} // namespace korvane::platform
