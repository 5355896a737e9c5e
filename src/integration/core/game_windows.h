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
    // The parent's own parent, as the same listing shows the parent's identifier; 0 when the parent
    // is not listed (it has exited) or its parent is unknown.
    platform::ProcessId grandparent = 0;
    // The same process: identifier and creation time.
    bool operator==(const GameProcess& other) const { return id == other.id && created == other.created; }
};

// The game process that owns `hwnd`; nullopt when `hwnd` is no live window of a game process or
// when that process's creation time cannot be read. One process listing finds its parent and the
// parent's own parent.
[[nodiscard]] std::optional<GameProcess> game_window_process(WindowHandle hwnd);

// Whether `launcher`, a process created at or after `launcher_started`, started `game` itself or
// through a process of its own: the game's parent is `launcher`, or the parent is listed as started
// by `launcher` and was created between `launcher_started` and the game, so that a recycled
// identifier does not pass. Nothing is known of an exited intermediate process, so its game does
// not pass either. Opens the intermediate process, if any, to read its creation time.
[[nodiscard]] bool started_by(
    const GameProcess& game, platform::ProcessId launcher, platform::ProcessCreationTime launcher_started);

// Minimises the window in front when it belongs to the game; does nothing otherwise.
void minimize_gta_window();

namespace detail {
// Whether `hwnd` is a live window and exactly the window in front. Window services only: it runs
// before every typed character.
[[nodiscard]] bool expected_window_is_foreground(WindowHandle hwnd);
} // namespace detail

} // namespace korvane::integration
