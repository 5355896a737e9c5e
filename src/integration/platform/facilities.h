#pragma once

// Probes for the optional Windows facilities. Each probe binds the facility's entry points at run
// time and answers whether all of them are there; it changes nothing.

namespace korvane::platform {

// RegOpenKeyExW, RegCreateKeyW, RegSetValueExW and RegCloseKey of advapi32.
[[nodiscard]] bool probe_registry_facility();

// The Toolhelp snapshot, process look-up by identifier, its image name and TerminateProcess.
[[nodiscard]] bool probe_process_list_facility();

// The window, window-to-process, key-state and message services of user32, as one unit.
[[nodiscard]] bool probe_windows_input_facility();

} // namespace korvane::platform
