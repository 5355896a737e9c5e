#pragma once

// The login sequence's scheduler in the program: single-shot timers on the Qt event loop, the
// system's wall clock and its steady clock.

#include "login/scheduler.h"

#include <QObject>

namespace korvane::login {

class QtScheduler final : public Scheduler {
public:
    QtScheduler() = default;

    void schedule(std::chrono::milliseconds delay, Step step) override;
    [[nodiscard]] double wall_clock_seconds() const override;
    [[nodiscard]] double monotonic_seconds() const override;

private:
    // The timers' context: pending steps die with the scheduler.
    QObject m_context;
};

} // namespace korvane::login
