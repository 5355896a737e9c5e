#include "integration/core/game_windows.h"

#include "integration/core/game_processes.h"
#include "integration/core/process_values.h"
#include "integration/platform/processes.h"

#include <map>

namespace korvane::integration {

namespace {

bool window_and_process_services_available()
{
    return process_values().WINDOWS_INPUT_AVAILABLE && process_values().PROCESS_LIST_AVAILABLE;
}

// The process that owns `window` when it is the game's; 0 otherwise.
platform::ProcessId game_owner(WindowHandle window)
{
    const platform::ProcessId owner = platform::window_owner_process(window);
    return owner != 0 && detail::is_game_executable_name(platform::process_executable_name(owner)) ? owner : 0;
}

bool owner_is_game(WindowHandle window)
{
    return game_owner(window) != 0;
}

} // namespace

bool windows_input_available()
{
    return process_values().WINDOWS_INPUT_AVAILABLE;
}

bool is_gta_active()
{
    if (!window_and_process_services_available())
        return false;
    const WindowHandle foreground = platform::foreground_window();
    return foreground != 0 && owner_is_game(foreground);
}

bool is_gta_window(WindowHandle hwnd)
{
    if (hwnd == 0 || !window_and_process_services_available())
        return false;
    return platform::is_window(hwnd) && owner_is_game(hwnd);
}

std::optional<GameProcess> game_window_process(WindowHandle hwnd)
{
    if (hwnd == 0 || !window_and_process_services_available() || !platform::is_window(hwnd))
        return std::nullopt;
    const platform::ProcessId owner = game_owner(hwnd);
    if (owner == 0)
        return std::nullopt;
    const std::optional<platform::ProcessCreationTime> created = platform::query_process_creation_time(owner);
    if (!created)
        return std::nullopt;
    // Each listed process's parent, from one listing; a listing that fails leaves what it did not
    // reach unknown. The parent may be listed before or after the game.
    std::map<platform::ProcessId, platform::ProcessId> parents;
    static_cast<void>(platform::walk_processes([&parents](const platform::ProcessEntry& process) {
        parents.emplace(process.id, process.parentId);
        return true;
    }));
    const auto parent_of = [&parents](platform::ProcessId id) {
        const auto found = parents.find(id);
        return found == parents.end() ? platform::ProcessId{0} : found->second;
    };
    GameProcess game{owner, *created, parent_of(owner), 0};
    if (game.parent != 0)
        game.grandparent = parent_of(game.parent);
    return game;
}

bool started_by(const GameProcess& game, platform::ProcessId launcher, platform::ProcessCreationTime launcher_started)
{
    if (launcher == 0)
        return false;
    if (game.parent == launcher)
        return true;
    if (game.grandparent != launcher)
        return false;
    // Read after the listing: an identifier handed on since then names a process created later than
    // the game, which the upper bound refuses.
    const std::optional<platform::ProcessCreationTime> intermediate_created =
        platform::query_process_creation_time(game.parent);
    return intermediate_created && *intermediate_created >= launcher_started && *intermediate_created <= game.created;
}

void minimize_gta_window()
{
    if (!windows_input_available() || !is_gta_active())
        return;
    static_cast<void>(platform::show_window(platform::foreground_window(), platform::SHOW_COMMAND_MINIMIZE));
}

namespace detail {

bool expected_window_is_foreground(WindowHandle hwnd)
{
    if (hwnd == 0 || !windows_input_available())
        return false;
    // The owner process is not looked up, so true does not say that the window is the game's.
    return platform::is_window(hwnd) && platform::foreground_window() == hwnd;
}

} // namespace detail

} // namespace korvane::integration
