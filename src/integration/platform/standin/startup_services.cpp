/*
 * Answers the start-up probes and the DPI awareness calls from one static state that stands for a
 * single Windows process. Tests choose which facilities are present and whether shcore is; the
 * awareness can be set once and then stays until reset_startup_services.
 */
#include "integration/platform/dpi_awareness.h"
#include "integration/platform/facilities.h"
#include "integration/platform/standin/startup_control.h"

namespace korvane::platform {

namespace {

// What a Windows process would hold: the facilities its system offers and its DPI awareness.
struct StartupServices {
    standin::FacilityPresence presence;
    bool shcorePresent = true;
    // Empty until a set succeeds, which tells a process that chose Unaware from one that has not
    // chosen.
    std::optional<DpiAwareness> awareness;
    int awarenessCalls = 0;
};

StartupServices& services()
{
    static StartupServices state;
    return state;
}

// HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED): Windows' answer to a second awareness setting.
constexpr std::int32_t E_ACCESSDENIED_RESULT = static_cast<std::int32_t>(0x80070005u);
// The constant exceeds the signed 32-bit range, so the cast makes it negative (-2147024809), as a
// failed HRESULT is.
constexpr std::int32_t E_INVALIDARG_RESULT = static_cast<std::int32_t>(0x80070057u);

} // namespace

bool probe_registry_facility()
{
    return services().presence.registry;
}

bool probe_process_list_facility()
{
    return services().presence.processList;
}

bool probe_windows_input_facility()
{
    return services().presence.windowsInput;
}

std::optional<std::int32_t> set_process_dpi_awareness(DpiAwareness awareness)
{
    StartupServices& state = services();
    if (!state.shcorePresent)
        return std::nullopt;
    // Counted once shcore is found, so rejected attempts count but calls without shcore do not.
    ++state.awarenessCalls;
    const int value = static_cast<int>(awareness);
    // The range check precedes the already-set check, so an invalid value answers
    // E_INVALIDARG_RESULT even after the awareness was set.
    if (value < 0 || value > 2)
        return E_INVALIDARG_RESULT;
    if (state.awareness)
        return E_ACCESSDENIED_RESULT;
    state.awareness = awareness;
    return 0;
}

std::optional<DpiAwareness> process_dpi_awareness()
{
    const StartupServices& state = services();
    if (!state.shcorePresent)
        return std::nullopt;
    // Reading stores nothing, so a process that has read the default Unaware can still set its
    // awareness.
    return state.awareness.value_or(DpiAwareness::Unaware);
}

namespace standin {

void set_facility_presence(const FacilityPresence& presence)
{
    services().presence = presence;
}

FacilityPresence facility_presence()
{
    return services().presence;
}

void set_shcore_present(bool present)
{
    services().shcorePresent = present;
}

int dpi_awareness_calls()
{
    return services().awarenessCalls;
}

void reset_startup_services()
{
    services() = StartupServices{};
}

} // namespace standin

} // namespace korvane::platform
