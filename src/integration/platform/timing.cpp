/*
 * Sleeps and draws random numbers through process-wide hooks, using the system's own when a hook
 * is empty. One mutex guards both hooks, for callers and replacers alike.
 */
#include "integration/platform/timing.h"

#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace korvane::platform {

namespace {

struct Replacements {
    std::mutex mutex;
    Sleeper sleeper;
    RandomSource randomSource;
};

// Built on first use, so it is ready even for calls made during static initialisation.
Replacements& replacements()
{
    static Replacements instance;
    return instance;
}

double system_random_unit()
{
    // One engine per thread, seeded once, needs no lock.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    // The top 53 bits as a fraction: every value lies in [0, 1), never at 1.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

} // namespace

void sleep_for(Seconds duration)
{
    Sleeper sleeper;
    {
        const std::lock_guard lock(replacements().mutex);
        // Copied out and called unlocked: a long sleep holds nobody up, and a replacement may
        // itself call the functions here without deadlock.
        sleeper = replacements().sleeper;
    }
    // A replacement is also given zero and negative pauses; the system's sleep skips them.
    if (sleeper)
        sleeper(duration);
    else if (duration > Seconds::zero())
        std::this_thread::sleep_for(duration);
}

double random_unit()
{
    RandomSource source;
    {
        const std::lock_guard lock(replacements().mutex);
        source = replacements().randomSource;
    }
    return source ? source() : system_random_unit();
}

void replace_sleeper(Sleeper sleeper)
{
    const std::lock_guard lock(replacements().mutex);
    replacements().sleeper = std::move(sleeper);
}

void replace_random_source(RandomSource source)
{
    const std::lock_guard lock(replacements().mutex);
    replacements().randomSource = std::move(source);
}

} // namespace korvane::platform
