#pragma once

// Whether the game's window is in front, whether a window still belongs to the game, and
// minimising it. The game is recognised by its owner process's executable name alone.

#include "integration/platform/window_services.h"

#include <optional>

namespace korvane::integration {

using platform::WindowHandle;

// Whether the Windows input facility (window, keyboard and message services) was found at start-up.
[[nodiscard]] bool windows_input_available();

// Whether the window in front belongs to a game process.
[[nodiscard]] bool is_gta_active();

// Whether `hwnd` is a live window whose owner process is a game process.
[[nodiscard]] bool is_gta_window(WindowHandle hwnd);

// One game process: its identifier together with its creation time, since identifiers are recycled,
// and the process that started it (0 when unknown).
struct GameProcess {
    platform::ProcessId id = 0;
    platform::ProcessCreationTime created = 0;
    platform::ProcessId parent = 0;
    // The same process: identifier and creation time.
    bool operator==(const GameProcess& other) const { return id == other.id && created == other.created; }
};

// The game process that owns `hwnd`; nullopt when `hwnd` is no live window of a game process or
// when that process's creation time cannot be read. One process listing finds its parent.
[[nodiscard]] std::optional<GameProcess> game_window_process(WindowHandle hwnd);

// Minimises the window in front when it belongs to the game; does nothing otherwise.
void minimize_gta_window();

namespace detail {
// Whether `hwnd` is a live window and exactly the window in front. Window services only: it runs
// before every typed character.
[[nodiscard]] bool expected_window_is_foreground(WindowHandle hwnd);
} // namespace detail

} // namespace korvane::integration
