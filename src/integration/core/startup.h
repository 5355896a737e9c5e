#pragma once

#include <optional>
#include <string>

namespace korvane::integration {

// Why start-up could not finish; the entry reports it and ends with status 1.
struct StartupError {
    std::string message;
};

// The integration layer's one start-up step, run by the entry before the Qt application object
// exists: probes the facilities, forms and creates CONFIG_DIR, prints it, sets system DPI
// awareness. Returns the error when APPDATA is unset or the folder cannot be created; the steps
// after the failing one do not run.
[[nodiscard]] std::optional<StartupError> init_integration();

} // namespace korvane::integration
