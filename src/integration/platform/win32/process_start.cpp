#include "integration/platform/process_start.h"

#include "integration/platform/win32/last_error.h"
#include "integration/platform/win32/unique_handle.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>

namespace korvane::platform {

StartedProcess start_process(
    std::string_view program, const std::vector<std::string>& arguments, std::string_view working_folder)
{
    std::vector<std::string> elements{std::string(program)};
    elements.insert(elements.end(), arguments.begin(), arguments.end());
    const std::wstring application = win32::to_wide(program);
    // CreateProcessW may write into the command line, so it gets its own buffer.
    std::wstring commandLine = win32::to_wide(windows_command_line(elements));
    const std::wstring folder = win32::to_wide(working_folder);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
            folder.empty() ? nullptr : folder.c_str(), &startup, &created))
        return {win32::last_windows_error(), 0, {}};
    const win32::UniqueHandle thread(created.hThread);
    // The process handle stays open as the hold: while it is, Windows reuses no identifier of it.
    return {{}, created.dwProcessId, ProcessHold(reinterpret_cast<std::intptr_t>(created.hProcess))};
}

void ProcessHold::release()
{
    if (m_handle != NO_HANDLE)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = NO_HANDLE;
}

} // namespace korvane::platform
