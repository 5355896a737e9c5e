#pragma once

// Sets the facility flags from the system's own probes for one test, as start-up would, and puts
// the previous values back afterwards. For tests that link the integration core.

#include "integration/core/process_values.h"
#include "integration/platform/facilities.h"

namespace korvane::testing {

class ProbedFacilities {
public:
    ProbedFacilities() : m_saved(integration::process_values())
    {
        integration::ProcessValues& values = integration::process_values_for_testing();
        values.REGISTRY_AVAILABLE = platform::probe_registry_facility();
        values.PROCESS_LIST_AVAILABLE = platform::probe_process_list_facility();
        values.WINDOWS_INPUT_AVAILABLE = platform::probe_windows_input_facility();
    }
    ~ProbedFacilities() { integration::process_values_for_testing() = m_saved; }
    ProbedFacilities(const ProbedFacilities&) = delete;
    ProbedFacilities& operator=(const ProbedFacilities&) = delete;

private:
    integration::ProcessValues m_saved;
};

} // namespace korvane::testing
