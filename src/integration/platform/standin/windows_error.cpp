#include "integration/platform/windows_error.h"

#include <string>

namespace korvane::platform {

namespace {

// The system's descriptions of the codes the stand-in desktop answers with.
class WindowsCategory final : public std::error_category {
public:
    [[nodiscard]] const char* name() const noexcept override { return "windows"; }

    [[nodiscard]] std::string message(int code) const override
    {
        switch (static_cast<WindowsError>(code)) {
        case WindowsError::FileNotFound:
            return "The system cannot find the file specified.";
        case WindowsError::AccessDenied:
            return "Access is denied.";
        case WindowsError::InvalidParameter:
            return "The parameter is incorrect.";
        case WindowsError::NotFound:
            return "Element not found.";
        case WindowsError::NoSuchLogonSession:
            return "A specified logon session does not exist. It may already have been terminated.";
        }
        return "Windows error " + std::to_string(code);
    }
};

} // namespace

const std::error_category& windows_category()
{
    static const WindowsCategory category;
    return category;
}

} // namespace korvane::platform
