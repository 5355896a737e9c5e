#include "integration/core/game_processes.h"

#include "integration/core/process_values.h"
#include "integration/platform/processes.h"

#include <algorithm>
#include <optional>

namespace korvane::integration {

namespace {

// What the ended game processes report as their exit code.
constexpr std::uint32_t ENDED_GAME_EXIT_CODE = 1;

char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

namespace detail {

bool is_game_executable_name(const std::optional<std::string>& name)
{
    // Lower-casing can only turn ASCII letters into the letters of the game's name, so comparing
    // ASCII without case is the same test.
    return name && std::equal(name->begin(), name->end(), GTA_EXECUTABLE_NAME.begin(), GTA_EXECUTABLE_NAME.end(),
                       [](char a, char b) { return ascii_lower(a) == b; });
}

} // namespace detail

GameRunning find_running_gta()
{
    if (!process_values().PROCESS_LIST_AVAILABLE)
        return GameRunning::unknown;
    bool found = false;
    const std::error_code error = platform::walk_processes([&found](const platform::ProcessEntry& process) {
        found = detail::is_game_executable_name(process.executableName);
        return !found;
    });
    if (found)
        return GameRunning::yes;
    return error ? GameRunning::unknown : GameRunning::no;
}

bool is_gta_running()
{
    // A walk that fails before it meets a game answers false, like one that meets none.
    return find_running_gta() == GameRunning::yes;
}

bool kill_all_gta(bool force)
{
    // Terminating and killing are the same call on Windows.
    static_cast<void>(force);
    if (!process_values().PROCESS_LIST_AVAILABLE)
        return false;
    const platform::ProcessList list = platform::list_processes();
    bool found = false;
    // A list that fails part-way still ends the games it reached before the error goes on.
    for (const platform::ProcessEntry& process : list.processes) {
        if (!detail::is_game_executable_name(process.executableName))
            continue;
        found = true;
        // A process created after the listing holds a recycled identifier; without a creation time
        // the identifier cannot be tied to the listed process at all.
        const std::optional<platform::ProcessCreationTime> created = platform::query_process_creation_time(process.id);
        if (created && *created <= list.listedAt)
            static_cast<void>(platform::terminate_process(process.id, *created, ENDED_GAME_EXIT_CODE));
    }
    if (list.error)
        throw ProcessListError(list.error);
    return found;
}

} // namespace korvane::integration
