#pragma once

// Text reaches the system as a terminated string, so an embedded NUL would cut it short and the
// call would act on another path or value than the one given. The backends refuse such text.

#include "integration/platform/windows_error.h"

#include <string_view>
#include <system_error>

namespace korvane::platform {

[[nodiscard]] inline bool holds_nul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// What a refused call answers: ERROR_INVALID_PARAMETER.
[[nodiscard]] inline std::error_code nul_text_error()
{
    return windows_error(WindowsError::InvalidParameter);
}

} // namespace korvane::platform
