#include "integration/platform/windows_error.h"

#include "integration/platform/win32/wide_text.h"

#include <windows.h>

#include <string>

namespace korvane::platform {

namespace {

class WindowsCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "windows"; }

    [[nodiscard]] std::string message(int code) const override
    {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length == 0 || !text)
            return "Windows error " + std::to_string(static_cast<DWORD>(code));
        std::wstring wide(text, length);
        LocalFree(text);
        while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
            wide.pop_back();
        return win32::to_utf8(wide);
    }
};

} // namespace

const std::error_category& windows_category()
{
    static const WindowsCategory category;
    return category;
}

} // namespace korvane::platform
