#pragma once

// Finding and ending the game's processes. The game is recognised by its executable name alone.

#include "integration/core/constants.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::integration {

inline constexpr std::string_view GTA_EXECUTABLE_NAME = GTA_EXECUTABLE_FILENAME;

// The process list itself could not be taken or walked; kill_all_gta hands it to its caller.
class ProcessListError : public std::system_error {
public:
    explicit ProcessListError(std::error_code code) : std::system_error(code, "The process list cannot be read") {}
};

// Whether a process named gta_sa.exe (in any letter case) is running; the walk stops at the first.
// False without the process-list facility and on any failure before a game is met.
[[nodiscard]] bool is_gta_running();

enum class GameRunning { yes, no, unknown };

// is_gta_running for a caller that must not take a failure for "no game": unknown without the
// process-list facility and when the list fails before a game is met.
[[nodiscard]] GameRunning find_running_gta();

// Ends every game process at once, without asking it to close and without waiting for it to exit.
// On Windows `force` makes no difference: both are an immediate termination. A process whose
// identifier no longer denotes the listed process, that has exited or that refuses is skipped.
// Answers whether at least one game process was seen; false without the process-list facility.
// Throws ProcessListError when the list cannot be taken or walked to its end, after ending the
// games the walk reached. Only the game-named processes are opened.
bool kill_all_gta(bool force = false);

namespace detail {
// The game's name after lower-casing; a missing or empty name never is.
[[nodiscard]] bool is_game_executable_name(const std::optional<std::string>& name);
} // namespace detail

} // namespace korvane::integration
