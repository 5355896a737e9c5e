#pragma once

// Pauses and the random numbers that spread them. Both can be replaced, so that tests record the
// pauses instead of sleeping and choose the random values.

#include <chrono>
#include <functional>

namespace korvane::platform {

using Seconds = std::chrono::duration<double>;

// Blocks the calling thread (through the replacement, when one is set).
void sleep_for(Seconds duration);

// A number drawn uniformly from [0, 1).
[[nodiscard]] double random_unit();

using Sleeper = std::function<void(Seconds)>;
using RandomSource = std::function<double()>;

// Replaces the sleeper or the random source for the whole process; an empty function restores the
// system's own.
void replace_sleeper(Sleeper sleeper);
void replace_random_source(RandomSource source);

} // namespace korvane::platform
