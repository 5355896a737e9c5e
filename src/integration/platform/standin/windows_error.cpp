#include "integration/platform/windows_error.h"

namespace korvane::platform {

// The system's descriptions of the codes the stand-in desktop answers with.
std::string windows_error_description(std::uint32_t code)
{
    switch (static_cast<WindowsError>(code)) {
    case WindowsError::FileNotFound:
        return "The system cannot find the file specified.";
    case WindowsError::AccessDenied:
        return "Access is denied.";
    case WindowsError::InvalidHandle:
        return "The handle is invalid.";
    case WindowsError::InvalidParameter:
        return "The parameter is incorrect.";
    case WindowsError::AlreadyExists:
        return "Cannot create a file when that file already exists.";
    case WindowsError::InvalidDirectory:
        return "The directory name is invalid.";
    case WindowsError::KeyDeleted:
        return "Illegal operation attempted on a registry key that has been marked for deletion.";
    case WindowsError::NotFound:
        return "Element not found.";
    case WindowsError::NoSuchLogonSession:
        return "A specified logon session does not exist. It may already have been terminated.";
    }
    return "Windows error " + std::to_string(code);
}

std::error_condition windows_error_condition(std::uint32_t code)
{
    switch (static_cast<WindowsError>(code)) {
    case WindowsError::FileNotFound:
        return std::errc::no_such_file_or_directory;
    case WindowsError::AccessDenied:
        return std::errc::permission_denied;
    case WindowsError::InvalidHandle:
        return std::errc::bad_file_descriptor;
    case WindowsError::InvalidParameter:
        return std::errc::invalid_argument;
    case WindowsError::AlreadyExists:
    case WindowsError::InvalidDirectory:
    case WindowsError::KeyDeleted:
    case WindowsError::NotFound:
    case WindowsError::NoSuchLogonSession:
        break;
    }
    return {static_cast<int>(code), windows_category()};
}

} // namespace korvane::platform
