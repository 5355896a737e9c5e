/*
 * Fills the process-wide values once, in a fixed order, and creates the configuration folder on
 * the way. It writes straight into the shared object, so after an early error the values already
 * set remain and the later ones keep their defaults.
 */
#include "integration/core/startup.h"

#include "integration/core/paths.h"
#include "integration/core/process_values.h"
#include "integration/platform/dpi_awareness.h"
#include "integration/platform/environment.h"
#include "integration/platform/facilities.h"
#include "integration/platform/filesystem.h"

#include <cstdio>

namespace korvane::integration {

std::optional<StartupError> init_integration()
{
    ProcessValues& values = detail::process_values_for_startup();

    values.REGISTRY_AVAILABLE = platform::probe_registry_facility();
    values.PROCESS_LIST_AVAILABLE = platform::probe_process_list_facility();
    // Set before the folder is formed, because both the folder's path and the password service
    // name are taken from it.
    values.APP_NAME = std::string(APP_NAME);

    const std::optional<std::string> appData = platform::environment_variable("APPDATA");
    if (!appData)
        return StartupError{"The environment variable APPDATA is not set; the configuration folder cannot be formed."};
    values.CONFIG_DIR = path_join(*appData, values.APP_NAME);

    if (const std::error_code error = platform::create_directories(values.CONFIG_DIR))
        return StartupError{"Cannot create the configuration folder \"" + values.CONFIG_DIR + "\": " + error.message()};

    values.KEYRING_SERVICE = values.APP_NAME;

    std::printf(" Config dir: %s\n", values.CONFIG_DIR.c_str());
    // Redirected output is usually buffered in blocks; the flush makes the line appear at once.
    std::fflush(stdout);

    // Windows accepts only the first awareness setting of a process; the answer changes nothing here.
    static_cast<void>(platform::set_process_dpi_awareness(platform::DpiAwareness::SystemAware));

    // Stays false when an error above ends start-up early, unlike the two facilities probed at the
    // top.
    values.WINDOWS_INPUT_AVAILABLE = platform::probe_windows_input_facility();
    return std::nullopt;
}

} // namespace korvane::integration
