#pragma once

#include <cstdint>
#include <optional>

namespace korvane::platform {

// PROCESS_DPI_AWARENESS values of shcore.
enum class DpiAwareness : int { Unaware = 0, SystemAware = 1, PerMonitorAware = 2 };

// Calls shcore's SetProcessDpiAwareness, bound at run time. Returns its HRESULT, or nullopt when the
// library or the function is missing. Windows accepts only the first setting of a process.
std::optional<std::int32_t> set_process_dpi_awareness(DpiAwareness awareness);

// The process's current awareness through shcore's GetProcessDpiAwareness; nullopt when unavailable.
[[nodiscard]] std::optional<DpiAwareness> process_dpi_awareness();

} // namespace korvane::platform
