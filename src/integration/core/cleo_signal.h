#pragma once

// The signal file through which the CLEO script in the game tells the launcher that the SA:MP
// login dialog is on screen.

#include "integration/core/constants.h"

#include <string_view>

namespace korvane::integration {

// Sets dialog_ready to 0 by replacing the whole file: the 31 bytes of RESET_SIGNAL_CONTENT go to
// the signal file's path + ".tmp", which is then renamed over the signal file. Creates the CLEO
// folder (and any folder above it) when missing. Does nothing for an empty folder text; every
// file-system error is swallowed, and the old file then keeps its content.
void reset_cleo_korvane_signal(std::string_view gta_folder);

// True exactly when the signal file exists and dialog_ready in section korvane reads as the
// integer 1 under the INI reading rules. Every other case and every error gives false.
[[nodiscard]] bool read_cleo_korvane_signal(std::string_view gta_folder);

namespace detail {
// "[korvane]", "dialog_ready = 0" and an empty line, each ended by CR LF.
inline constexpr std::string_view RESET_SIGNAL_CONTENT = "[korvane]\r\ndialog_ready = 0\r\n\r\n";
static_assert(RESET_SIGNAL_CONTENT.substr(1, CLEO_SIGNAL_SECTION.size()) == CLEO_SIGNAL_SECTION);
static_assert(RESET_SIGNAL_CONTENT.substr(11, CLEO_SIGNAL_KEY.size()) == CLEO_SIGNAL_KEY);
} // namespace detail

} // namespace korvane::integration
