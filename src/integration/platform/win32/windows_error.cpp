#include "integration/platform/windows_error.h"

#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

std::string windows_error_description(std::uint32_t code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text)
        return "Windows error " + std::to_string(code);
    std::wstring wide(text, length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
        wide.pop_back();
    return win32::to_utf8(wide);
}

std::error_condition windows_error_condition(std::uint32_t code)
{
    const std::error_condition condition = std::system_category().default_error_condition(static_cast<int>(code));
    if (condition.category() == std::generic_category())
        return condition;
    return {static_cast<int>(code), windows_category()};
}

} // namespace korvane::platform
