#pragma once

// Starting a program: its path, its arguments and its working folder, with no console window.
// Only its identifier is handed back: no handle is kept, nothing waits for it or watches its exit.

#include "integration/platform/processes.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvane::platform {

struct StartedProcess {
    // Empty when the process was created; otherwise the Windows error, whose message() is the
    // system's own text (a missing program, a missing working folder, ...).
    std::error_code error;
    // The created process; 0 when none was. The processes it starts name it as their parent.
    ProcessId id = 0;
};

// CreateProcessW with CREATE_NO_WINDOW. `program` is the absolute path of the executable (UTF-8);
// the command line is `program` followed by `arguments`, joined by windows_command_line.
[[nodiscard]] StartedProcess start_process(
    std::string_view program, const std::vector<std::string>& arguments, std::string_view working_folder);

// Joins the elements into one Windows command line: one blank between elements; an element that is
// empty or holds a blank or a tab is enclosed in double quotes; a double quote inside an element is
// preceded by a backslash, and the backslashes right in front of it, or in front of the closing
// quote, are doubled; every other backslash stays single. Shared by both backends.
[[nodiscard]] std::string windows_command_line(const std::vector<std::string>& elements);

} // namespace korvane::platform
