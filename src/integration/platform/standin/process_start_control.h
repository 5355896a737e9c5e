#pragma once

// Control of the stand-in desktop's program starts, for tests. Stand-in builds only.

#include "integration/platform/processes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvane::platform::standin {

struct StartedProgram {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingFolder;
    // The command line CreateProcessW would have been given.
    std::string commandLine;
    // The process it runs as, named by the program's file name.
    ProcessId processId = 0;
    bool operator==(const StartedProgram&) const = default;
};

// Every start that succeeded since the last reset, in order.
[[nodiscard]] const std::vector<StartedProgram>& started_programs();

// Makes the next start answer the Windows error `error` and start nothing. Armed failures fire
// once each, in order.
void fail_next_process_start(std::uint32_t error);

// Runs `action` after each successful start: the place to let the program bring up its game.
void run_after_process_start(std::function<void(const StartedProgram&)> action);

// How many starts were asked for since the last reset, failed ones included.
[[nodiscard]] int process_start_calls();

// Back to nothing started, no failure armed and no action.
void reset_process_starts();

} // namespace korvane::platform::standin
