#pragma once

// The running processes: the list with executable names, the name and creation time of one
// process, and ending one.
// Names are UTF-8 and are the last component of the image path ("gta_sa.exe").

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace korvane::platform {

// A Windows process identifier; 0 means none.
using ProcessId = std::uint32_t;

// When a process was created, in 100 ns ticks since 1601 (a FILETIME). Together with the identifier
// it names one process: identifiers are recycled, creation times are not.
using ProcessCreationTime = std::uint64_t;

struct ProcessEntry {
    ProcessId id = 0;
    // nullopt when the name could not be read.
    std::optional<std::string> executableName;
    // The process that created it, by the identifier that process had then; 0 when unknown. That
    // process may have exited since, and its identifier may denote another one now.
    ProcessId parentId = 0;
};

struct ProcessList {
    // Ascending by identifier.
    std::vector<ProcessEntry> processes;
    // The system time read right after the list was taken: every listed process was created
    // before it, so an identifier whose process was created later has been recycled.
    ProcessCreationTime listedAt = 0;
    // Set when the list could not be taken or walked to its end; `processes` then holds what the
    // walk reached.
    std::error_code error;
};

// Every running process with its name, from one snapshot; no process is opened.
[[nodiscard]] ProcessList list_processes();

// Walks one snapshot of the running processes in the system's order and hands each to `visit`
// until it answers false; no process is opened. The error when the snapshot cannot be taken or the
// walk fails before it ends or is stopped.
[[nodiscard]] std::error_code walk_processes(const std::function<bool(const ProcessEntry&)>& visit);

// When the process that `id` denotes now was created; nullopt when there is none or it cannot be
// opened. One process opening.
[[nodiscard]] std::optional<ProcessCreationTime> query_process_creation_time(ProcessId id);

// The executable name of a running process; nullopt when it does not exist or cannot be opened.
[[nodiscard]] std::optional<std::string> process_executable_name(ProcessId id);

enum class TerminationOutcome {
    Ended,               // the end was asked for; the process may still be exiting
    Gone,                // no such process any more
    NotTheListedProcess, // the identifier now belongs to a process created at another time
    Refused,             // access denied or another failure
};

// Ends the process at once (TerminateProcess), but only while `id` still denotes the process that
// was created at `creationTime`. Does not wait for the process to exit.
TerminationOutcome terminate_process(ProcessId id, ProcessCreationTime creationTime, std::uint32_t exitCode);

// The system time now, on the clock of the creation times (GetSystemTimeAsFileTime): a process
// created after this call has a creation time at or after it, unless the clock is stepped back.
[[nodiscard]] ProcessCreationTime system_time_now();

// This process's own identifier.
[[nodiscard]] ProcessId current_process_id();

} // namespace korvane::platform
