#include "integration/platform/processes.h"

#include "integration/platform/win32/unique_handle.h"
#include "integration/platform/win32/last_error.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string_view>

namespace korvane::platform {

namespace {

using win32::UniqueHandle;

ProcessCreationTime ticks(const FILETIME& time)
{
    return (static_cast<ProcessCreationTime>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::optional<ProcessCreationTime> creation_time(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return std::nullopt;
    return ticks(created);
}

std::string last_component(std::wstring_view path)
{
    const auto separator = path.find_last_of(L"\\/");
    return win32::to_utf8(separator == std::wstring_view::npos ? path : path.substr(separator + 1));
}

} // namespace

std::error_code walk_processes(const std::function<bool(const ProcessEntry&)>& visit)
{
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return win32::last_windows_error();
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (!visit({entry.th32ProcessID, last_component(entry.szExeFile), entry.th32ParentProcessID}))
            return {};
    }
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        return windows_error(static_cast<std::uint32_t>(error));
    return {};
}

ProcessList list_processes()
{
    ProcessList list;
    bool taken = false;
    list.error = walk_processes([&](const ProcessEntry& entry) {
        // The first entry means the snapshot exists: every listed process is older than this time.
        if (!taken) {
            list.listedAt = system_time_now();
            taken = true;
        }
        list.processes.push_back(entry);
        return true;
    });
    if (!taken)
        list.listedAt = system_time_now();
    std::sort(list.processes.begin(), list.processes.end(),
        [](const ProcessEntry& a, const ProcessEntry& b) { return a.id < b.id; });
    return list;
}

std::optional<ProcessCreationTime> query_process_creation_time(ProcessId id)
{
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process)
        return std::nullopt;
    return creation_time(process.get());
}

std::optional<std::string> process_executable_name(ProcessId id)
{
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process)
        return std::nullopt;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) {
            path.resize(length);
            return last_component(path);
        }
        // The longest path Windows can hand out is 32767 units.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768)
            return std::nullopt;
        path.resize(path.size() * 2);
    }
}

TerminationOutcome terminate_process(ProcessId id, ProcessCreationTime creationTime, std::uint32_t exitCode)
{
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER ? TerminationOutcome::Gone : TerminationOutcome::Refused;
    // A process that has exited stays openable while someone holds a handle to it.
    if (WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0)
        return TerminationOutcome::Gone;
    if (creation_time(process.get()) != creationTime)
        return TerminationOutcome::NotTheListedProcess;
    return TerminateProcess(process.get(), exitCode) ? TerminationOutcome::Ended : TerminationOutcome::Refused;
}

ProcessCreationTime system_time_now()
{
    // The coarse clock: a creation time is never earlier than it, whichever clock the kernel
    // stamps the process with.
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return ticks(now);
}

ProcessId current_process_id()
{
    return GetCurrentProcessId();
}

} // namespace korvane::platform
