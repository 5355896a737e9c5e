/*
 * Finds the shutdown interface of a QObject by a dynamic cross-cast; null or an object without the
 * interface counts as not shutting down.
 */
#include "integration/shutdown_state.h"

namespace korvane::integration {

bool is_shutting_down(const QObject* object)
{
    const auto* state = dynamic_cast<const ShutdownState*>(object);
    return state && state->is_shutting_down();
}

} // namespace korvane::integration
