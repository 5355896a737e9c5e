#pragma once

// Starting a program: its path, its arguments and its working folder, with no console window.
// Nothing of the started process is kept: no handle, no waiting, no exit watch.

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvane::platform {

// CreateProcessW with CREATE_NO_WINDOW. `program` is the absolute path of the executable (UTF-8);
// the command line is `program` followed by `arguments`, joined by windows_command_line. An empty
// code when the process was created; otherwise the Windows error, whose message() is the system's
// own text (a missing program, a missing working folder, ...).
[[nodiscard]] std::error_code start_process(
    std::string_view program, const std::vector<std::string>& arguments, std::string_view working_folder);

// Joins the elements into one Windows command line: one blank between elements; an element that is
// empty or holds a blank or a tab is enclosed in double quotes; a double quote inside an element is
// preceded by a backslash, and the backslashes right in front of it, or in front of the closing
// quote, are doubled; every other backslash stays single. Shared by both backends.
[[nodiscard]] std::string windows_command_line(const std::vector<std::string>& elements);

} // namespace korvane::platform
