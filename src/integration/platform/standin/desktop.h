#pragma once

// The stand-in desktop's shared state. Internal to the stand-in backend.

#include "integration/platform/keyboard.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/window_control.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace korvane::platform::standin::detail {

struct ProcessTable {
    std::map<ProcessId, SimulatedProcess> processes;
    ProcessCreationTime clock = 0;
    std::error_code listingError;
    std::size_t listedBeforeError = 0;
    std::function<void()> afterListing;
    std::vector<EndedProcess> ended;
    int serviceCalls = 0;
    // The process holds, by a serial number that no reset of the table hands out again, with the
    // identifier each keeps: none of those is handed to a new process.
    std::map<std::int64_t, ProcessId> holds;
    // Held processes that have exited: their creation time stays readable, as Windows keeps the
    // process object while a handle to it is open.
    std::map<ProcessId, ProcessCreationTime> exitedButHeld;
};

// The process has exited or was ended: out of the table, its windows destroyed, and kept as an
// exited process while it is held.
void end_process(ProcessTable& table, std::map<ProcessId, SimulatedProcess>::iterator process);
[[nodiscard]] bool is_held(const ProcessTable& table, ProcessId id);
// A new hold on `id`; its serial number.
[[nodiscard]] std::int64_t hold_process(ProcessTable& table, ProcessId id);
void release_hold(ProcessTable& table, std::int64_t serial);

struct SimulatedWindow {
    ProcessId owner = 0;
    bool visible = true;
    bool minimized = false;
};

struct WindowTable {
    std::map<WindowHandle, SimulatedWindow> windows;
    WindowHandle lastHandle = 0;
    WindowHandle foreground = 0;
    std::function<void()> afterForegroundQuery;
    std::vector<PostedMessage> posted;
    std::vector<ShowWindowCall> shown;
    int serviceCalls = 0;
    int foregroundHandovers = 0;
};

struct KeyState {
    bool down = false;
    bool pressedSinceLastQuery = false;
};

struct Keyboard {
    std::map<int, KeyState> keys;
    std::vector<KeyboardEvent> events;
    std::function<void(std::size_t)> afterEachEvent;
    std::set<std::size_t> refusedAttempts;
    std::size_t attempts = 0;
    int serviceCalls = 0;
};

// The table of a fresh desktop: this process alone, as Windows would list it.
[[nodiscard]] ProcessTable fresh_process_table();

[[nodiscard]] ProcessTable& process_table();
[[nodiscard]] WindowTable& window_table();
[[nodiscard]] Keyboard& keyboard();

// A process that ends takes its windows with it.
void destroy_windows_of(ProcessId owner);

} // namespace korvane::platform::standin::detail
