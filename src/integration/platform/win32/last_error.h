#pragma once

// The calling thread's last Windows error, in the Windows error category like every other code
// this backend answers with.

#include "integration/platform/windows_error.h"

#include <windows.h>

namespace korvane::platform::win32 {

[[nodiscard]] inline std::error_code last_windows_error()
{
    return windows_error(static_cast<std::uint32_t>(GetLastError()));
}

} // namespace korvane::platform::win32
