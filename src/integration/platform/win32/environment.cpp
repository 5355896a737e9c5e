/*
 * Reads, sets and removes variables of the process's environment, with names and values in UTF-8.
 */
#include "integration/platform/environment.h"

#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

std::optional<std::string> environment_variable(std::string_view name)
{
    const std::wstring wideName = win32::to_wide(name);
    std::wstring value(64, L'\0');
    for (;;) {
        // Cleared first, so that a leftover "not found" code cannot make an empty value look
        // missing.
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            // An empty value also answers 0; only the error code tells it from a missing variable.
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND)
                return std::nullopt;
            return std::string();
        }
        // On success the length leaves out the terminator; when the buffer is too small it
        // includes it. A 64-character value answers 65, and the second round fits. Looping also
        // covers a value that grows between calls.
        if (length < value.size()) {
            value.resize(length);
            return win32::to_utf8(value);
        }
        value.resize(length);
    }
}

bool set_environment_variable(std::string_view name, const std::optional<std::string>& value)
{
    const std::wstring wideName = win32::to_wide(name);
    // A null value removes the variable, while an empty string is passed on as a value.
    if (!value)
        return SetEnvironmentVariableW(wideName.c_str(), nullptr) != 0;
    const std::wstring wideValue = win32::to_wide(*value);
    return SetEnvironmentVariableW(wideName.c_str(), wideValue.c_str()) != 0;
}

} // namespace korvane::platform
