#pragma once

// Control of the stand-in desktop's windows, for tests. Stand-in builds only.

#include "integration/platform/window_services.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace korvane::platform::standin {

// A new visible top-level window of `owner`; it is not brought to the front.
WindowHandle create_window(ProcessId owner);
// Destroys the window; when it was in front, nothing is in front afterwards.
void destroy_window(WindowHandle window);
// Brings a window to the front, as the user would; 0 leaves nothing in front.
void set_foreground_window(WindowHandle window);
[[nodiscard]] bool is_minimized(WindowHandle window);

// Runs `action` after each GetForegroundWindow has read the window in front and before the caller
// gets it: the moment between a check of the window in front and what the caller does with it.
// An empty function removes it.
void run_after_foreground_query(std::function<void()> action);

struct PostedMessage {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const PostedMessage&) const = default;
};
// Every message posted since the last reset, in order.
[[nodiscard]] const std::vector<PostedMessage>& posted_messages();

struct ShowWindowCall {
    WindowHandle window;
    int command;
    bool operator==(const ShowWindowCall&) const = default;
};
// Every ShowWindow call on a live window since the last reset, in order.
[[nodiscard]] const std::vector<ShowWindowCall>& show_window_calls();

// How many times the process allowed another to take the front since the last reset.
[[nodiscard]] int foreground_handovers();

// How many times a window service was called since the last reset.
[[nodiscard]] int window_service_calls();

// Back to a desktop with no windows, nothing in front and nothing posted or shown.
void reset_windows();

} // namespace korvane::platform::standin
