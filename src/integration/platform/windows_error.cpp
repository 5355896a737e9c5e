/*
 * Lets Windows codes travel in std::error_code: the category's virtual calls forward to the free
 * functions for text and condition.
 */
#include "integration/platform/windows_error.h"

namespace korvane::platform {

namespace {

class WindowsCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "windows"; }

    [[nodiscard]] std::string message(int code) const override
    {
        // A code above 0x7FFFFFFF is held as a negative int; the cast gives back the same 32 bits.
        return windows_error_description(static_cast<std::uint32_t>(code));
    }

    [[nodiscard]] std::error_condition default_error_condition(int code) const noexcept override
    {
        return windows_error_condition(static_cast<std::uint32_t>(code));
    }
};

} // namespace

const std::error_category& windows_category()
{
    // Categories compare by address, so all callers must share this one instance.
    static const WindowsCategory category;
    return category;
}

} // namespace korvane::platform
