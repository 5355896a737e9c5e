#pragma once

// The running processes: the list with executable names, the name of one process, and ending one.
// Names are UTF-8 and are the last component of the image path ("gta_sa.exe").

#include <cstdint>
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
    // nullopt when it was not asked for, could not be read, or the identifier was recycled after the
    // list was taken.
    std::optional<ProcessCreationTime> creationTime;
};

enum class ProcessDetails { Names, NamesAndCreationTimes };

struct ProcessList {
    // Ascending by identifier.
    std::vector<ProcessEntry> processes;
    // Set when the list could not be taken or walked to its end; `processes` is then incomplete.
    std::error_code error;
};

// Every running process. Creation times cost one process opening each, so only ask for them when
// a process is to be ended.
[[nodiscard]] ProcessList list_processes(ProcessDetails details = ProcessDetails::Names);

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

// This process's own identifier.
[[nodiscard]] ProcessId current_process_id();

} // namespace korvane::platform
