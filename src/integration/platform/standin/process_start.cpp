#include "integration/platform/process_start.h"

#include "integration/platform/filesystem.h"
#include "integration/platform/standin/desktop.h"
#include "integration/platform/standin/process_start_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/windows_error.h"

#include <deque>
#include <utility>

namespace korvane::platform {

namespace {

struct ProgramStarts {
    std::vector<standin::StartedProgram> started;
    std::deque<std::uint32_t> failures;
    std::function<void(const standin::StartedProgram&)> afterStart;
    int calls = 0;
};

ProgramStarts& program_starts()
{
    static ProgramStarts starts;
    return starts;
}

} // namespace

StartedProcess start_process(
    std::string_view program, const std::vector<std::string>& arguments, std::string_view working_folder)
{
    ProgramStarts& starts = program_starts();
    ++starts.calls;
    if (!starts.failures.empty()) {
        const std::uint32_t error = starts.failures.front();
        starts.failures.pop_front();
        return {windows_error(error), 0, {}};
    }
    // Like Windows: the program must be a file, and the working folder a folder.
    if (!path_exists(program) || is_directory(program))
        return {windows_error(WindowsError::FileNotFound), 0, {}};
    if (!working_folder.empty() && !is_directory(working_folder))
        return {windows_error(WindowsError::InvalidDirectory), 0, {}};

    std::vector<std::string> elements{std::string(program)};
    elements.insert(elements.end(), arguments.begin(), arguments.end());
    // The started program runs as a process of the desktop until it is removed.
    const std::size_t separator = program.find_last_of("/\\");
    const std::string_view file_name = separator == std::string_view::npos ? program : program.substr(separator + 1);
    const ProcessId id = standin::add_process(std::string(file_name));
    // Held before the action, which may let the program exit at once.
    ProcessHold hold(standin::detail::hold_process(standin::detail::process_table(), id));
    standin::StartedProgram started{std::string(program), arguments, std::string(working_folder),
        windows_command_line(elements), id};
    starts.started.push_back(started);
    // The action may start more programs, so it runs on its own copy.
    if (const auto action = starts.afterStart)
        action(started);
    return {{}, id, std::move(hold)};
}

void ProcessHold::release()
{
    if (m_handle != NO_HANDLE)
        standin::detail::release_hold(standin::detail::process_table(), m_handle);
    m_handle = NO_HANDLE;
}

namespace standin {

const std::vector<StartedProgram>& started_programs()
{
    return program_starts().started;
}

void fail_next_process_start(std::uint32_t error)
{
    program_starts().failures.push_back(error);
}

void run_after_process_start(std::function<void(const StartedProgram&)> action)
{
    program_starts().afterStart = std::move(action);
}

int process_start_calls()
{
    return program_starts().calls;
}

void reset_process_starts()
{
    program_starts() = ProgramStarts{};
}

} // namespace standin

} // namespace korvane::platform
