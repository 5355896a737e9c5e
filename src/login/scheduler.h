#pragma once

// The login sequence's only way to wait and to read the time. The program schedules on Qt's event
// loop with the system clocks; tests run the same steps on virtual time.

#include <chrono>
#include <functional>

namespace korvane::login {

class Scheduler {
public:
    using Step = std::function<void()>;

    virtual ~Scheduler() = default;

    // Runs `step` once, `delay` from now, on the thread that owns the sequence.
    virtual void schedule(std::chrono::milliseconds delay, Step step) = 0;
    // Seconds since 1970 with the fraction: the launch time, file times, the F9 calibration.
    [[nodiscard]] virtual double wall_clock_seconds() const = 0;
    // Seconds on a clock that never jumps: the deadlines.
    [[nodiscard]] virtual double monotonic_seconds() const = 0;
};

} // namespace korvane::login
