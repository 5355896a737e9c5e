#pragma once

// Top-level windows: the foreground window, whether a handle is still a window, its owner process,
// showing and posting messages.

#include "integration/platform/processes.h"

#include <cstdint>

namespace korvane::platform {

// A window handle carried as an integer; 0 means no window. Handles compare by value.
using WindowHandle = std::uintptr_t;

// Window messages and show commands, as Windows numbers them. (The Windows header defines its own
// names for them as macros, so ours carry a prefix.)
inline constexpr std::uint32_t WINDOW_MESSAGE_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WINDOW_MESSAGE_KEYUP = 0x0101;
inline constexpr std::uint32_t WINDOW_MESSAGE_CHAR = 0x0102;
inline constexpr int SHOW_COMMAND_MINIMIZE = 6;

// GetForegroundWindow: the window in front, or 0.
[[nodiscard]] WindowHandle foreground_window();

// IsWindow: false for 0 and for a destroyed window.
[[nodiscard]] bool is_window(WindowHandle window);

// The process that created the window (GetWindowThreadProcessId); 0 when it is no window.
[[nodiscard]] ProcessId window_owner_process(WindowHandle window);

// ShowWindow. Answers whether the window was visible before; false for a handle that is no window.
bool show_window(WindowHandle window, int command);

// PostMessage. False when the message was not posted. A 0 handle is refused rather than posted to
// the calling thread's own queue, as Windows would do.
[[nodiscard]] bool post_message(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// AllowSetForegroundWindow(ASFW_ANY): lets another process bring its window to the front, which
// Windows grants only to the process the user is working with. False when Windows refuses.
bool allow_foreground_handover();

} // namespace korvane::platform
