/*
 * Holds the single process-wide set of values, created on first use; the read-only and writable
 * accessors all return that same object.
 */
#include "integration/core/process_values.h"

namespace korvane::integration {

namespace {
ProcessValues& values()
{
    static ProcessValues instance;
    return instance;
}
} // namespace

const ProcessValues& process_values()
{
    return values();
}

ProcessValues& process_values_for_testing()
{
    return values();
}

ProcessValues& detail::process_values_for_startup()
{
    return values();
}

} // namespace korvane::integration
