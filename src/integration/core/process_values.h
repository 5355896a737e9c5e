#pragma once

// The integration layer's process-wide values: fixed by init_integration, read everywhere after.

#include <string>
#include <string_view>

namespace korvane::integration {

inline constexpr std::string_view APP_NAME = "SampKorvane";

struct ProcessValues {
    std::string APP_NAME{integration::APP_NAME};
    // The per-user configuration folder, as formed from APPDATA (not made absolute).
    std::string CONFIG_DIR;
    // Service name of every saved password.
    std::string KEYRING_SERVICE{integration::APP_NAME};
    bool REGISTRY_AVAILABLE = false;
    bool PROCESS_LIST_AVAILABLE = false;
    bool WINDOWS_INPUT_AVAILABLE = false;
};

[[nodiscard]] const ProcessValues& process_values();

// Tests only: the values as a test wants them (a missing facility, a configuration folder).
[[nodiscard]] ProcessValues& process_values_for_testing();

namespace detail {
// init_integration's own writer; nothing else sets the values.
[[nodiscard]] ProcessValues& process_values_for_startup();
} // namespace detail

} // namespace korvane::integration
