#pragma once

// Control of the stand-in desktop's start-up services, for tests. Stand-in builds only.

#include "integration/platform/dpi_awareness.h"

#include <optional>

namespace korvane::platform::standin {

struct FacilityPresence {
    bool registry = true;
    bool processList = true;
    bool windowsInput = true;
};

// Which facilities the probes find; all present until a test says otherwise.
void set_facility_presence(const FacilityPresence& presence);
[[nodiscard]] FacilityPresence facility_presence();

// Whether shcore can be found; when it cannot, the DPI calls answer nullopt.
void set_shcore_present(bool present);

// How often SetProcessDpiAwareness was called since the last reset.
[[nodiscard]] int dpi_awareness_calls();

// Back to a fresh process: all facilities present, shcore present, awareness never set.
void reset_startup_services();

} // namespace korvane::platform::standin
