#pragma once

// Control of the stand-in desktop's process table, for tests. Stand-in builds only.

#include "integration/platform/processes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace korvane::platform::standin {

struct SimulatedProcess {
    ProcessId id = 0;
    // nullopt: a process whose name cannot be read.
    std::optional<std::string> executableName;
    // 0: the stand-in gives it the next tick of its own clock.
    ProcessCreationTime creationTime = 0;
    // false: opening it is denied, so neither its name by identifier, nor its creation time, nor
    // ending it succeeds.
    bool openable = true;
    // false: it can be opened, but TerminateProcess is refused.
    bool terminable = true;
    // The process that started it; 0: none known.
    ProcessId parentId = 0;
};

// Starts a process with a fresh identifier above every one in the table, started by `parentId`
// when that is not 0; returns the identifier.
ProcessId add_process(std::optional<std::string> executableName, ProcessId parentId = 0);
// Starts the given process; an identifier already in the table is replaced (a recycled identifier).
// Throws std::logic_error for an identifier that a hold keeps, which Windows never hands on.
void add_process(const SimulatedProcess& process);
// The process exits on its own; its windows are destroyed. A held one stays as an exited process
// (its creation time readable, its identifier kept) until its holds are let go.
void remove_process(ProcessId id);
// Whether a hold of a started process (start_process's) keeps `id`.
[[nodiscard]] bool process_identifier_held(ProcessId id);
[[nodiscard]] bool process_exists(ProcessId id);
[[nodiscard]] std::optional<ProcessCreationTime> process_creation_time(ProcessId id);

struct EndedProcess {
    ProcessId id;
    std::uint32_t exitCode;
};
// The processes that terminate_process ended, in order.
[[nodiscard]] const std::vector<EndedProcess>& ended_processes();

// Sets the system clock, as a time service stepping it would: the next process is created at
// `time`, so after a step back a process started later can look older than one started before.
void set_system_time(ProcessCreationTime time);

// Makes every listing fail with `error` after the walk has reached the first `listedBeforeError`
// processes (by identifier); an empty code heals it.
void fail_process_listing(std::error_code error, std::size_t listedBeforeError = 0);

// Runs `action` right after each listing has been taken, before the caller walks it.
void run_after_process_listing(std::function<void()> action);

// How many times a process service was called since the last reset.
[[nodiscard]] int process_service_calls();

// Back to a table that holds only this process, with no failure, no action and nothing ended.
void reset_processes();

} // namespace korvane::platform::standin
