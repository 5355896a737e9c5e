#pragma once

// Control of the stand-in desktop's keyboard, for tests. Stand-in builds only.

#include "integration/platform/keyboard.h"
#include "integration/platform/window_services.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace korvane::platform::standin {

// One record that SendInput inserted, with the window that was in front when it arrived.
struct KeyboardEvent {
    std::uint32_t type;
    std::uint16_t wVk;
    std::uint16_t wScan;
    std::uint32_t dwFlags;
    std::uint32_t time;
    UlongPtr dwExtraInfo;
    WindowHandle foreground;
    bool operator==(const KeyboardEvent&) const = default;
};
// Every inserted record since the last reset, in order.
[[nodiscard]] const std::vector<KeyboardEvent>& keyboard_events();

// The user presses or releases a key.
void press_key(int virtualKey);
void release_key(int virtualKey);

// Runs `action` after each inserted record, with the number of records inserted so far: the place
// to change the foreground, destroy a window, start or end a process or press a key between two
// events.
void run_after_each_keyboard_event(std::function<void(std::size_t insertedSoFar)> action);

// SendInput refuses the record it is offered as the `attempt`-th (counting from 1 since the last
// reset, refused ones included).
void refuse_send_input_attempt(std::size_t attempt);

// How many times a keyboard service was called since the last reset.
[[nodiscard]] int keyboard_service_calls();

// Back to a keyboard with every key up, no press remembered, no events, no action, no refusal.
void reset_keyboard();

} // namespace korvane::platform::standin
