#pragma once

// Control of the stand-in desktop's current-user registry, for tests. Stand-in builds only.

#include <cstdint>

namespace korvane::platform::standin {

enum class RegistryCall { Open, Create, SetValue, Close };

// Makes the next call of that kind answer the Windows error `error`. An open or create that fails
// opens nothing; a failed set changes nothing; a failed close still closes the key, as Windows does.
// Each armed failure fires once, in the order they were armed.
void fail_next_registry_call(RegistryCall call, std::uint32_t error);

// How many calls of that kind were answered since the last reset, failed ones included.
[[nodiscard]] int registry_calls(RegistryCall call);

// Keys opened or created and not closed yet.
[[nodiscard]] int open_registry_keys();

// Back to an empty current-user tree, no failure armed, no calls counted.
void reset_registry();

} // namespace korvane::platform::standin
