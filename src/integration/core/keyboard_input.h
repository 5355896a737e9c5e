#pragma once

// Typing into the game window through simulated keyboard events (SendInput), one event per call.
// Text goes only to the named window and only while it is exactly the window in front: the test
// runs before every character, so a password never continues into a window the user switched to.
// Every function blocks for its pauses and answers false on any failure; nothing typed is undone.

#include "integration/platform/window_services.h"

#include <cstdint>
#include <string_view>

namespace korvane::integration {

using platform::WindowHandle;

// Types `text` (UTF-8) as Unicode key events, pressing and releasing each UTF-16 unit, with a pause
// drawn uniformly from [min_delay, max_delay] seconds after every character (negative bounds count
// as 0; a maximum below the minimum as the minimum). False when `hwnd` is not in front at the start
// or before any character, when an event is refused, or at a character that has no UTF-16 form.
bool send_text_input_win32(WindowHandle hwnd, std::string_view text, double min_delay = 0.03, double max_delay = 0.05);

// Presses a virtual key, holds it at least 0.01 s and releases it. The window is tested only before
// the press, so the release goes out even if another window came to the front meanwhile. Answers
// whether the release was inserted.
bool send_key_input_win32(WindowHandle hwnd, std::uint16_t vk_code, double hold_seconds = 0.04);

// Enter with the default hold; false without the Windows input facility.
bool send_enter_input_win32(WindowHandle hwnd);

// The same through posted window messages (WM_CHAR with the code point, WM_KEYDOWN and WM_KEYUP),
// without any foreground test. Nothing in the program types this way.
bool send_text_win32(WindowHandle hwnd, std::string_view text, double min_delay = 0.02, double max_delay = 0.05);
bool send_key_win32(WindowHandle hwnd, std::uint16_t vk_code, double hold_seconds = 0.05);
void send_enter_win32(WindowHandle hwnd);

} // namespace korvane::integration
