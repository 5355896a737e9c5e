/*
 * Queues login steps as single-shot Qt timers and reads the system and steady clocks as seconds in
 * a double.
 */
#include "login/qt/qt_scheduler.h"

#include <QTimer>

#include <cstdio>
#include <exception>

namespace korvane::login {

void QtScheduler::schedule(std::chrono::milliseconds delay, Step step)
{
    // The step is moved into the timer's closure and so outlives this call. It runs in the thread
    // m_context belongs to, once that thread's event loop gets to it.
    QTimer::singleShot(delay, &m_context, [step = std::move(step)] {
        // No exception may reach the event loop.
        try {
            step();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Login step failed: %s\n", error.what());
        } catch (...) {
            std::fprintf(stderr, "Login step failed\n");
        }
    });
}

double QtScheduler::wall_clock_seconds() const
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double QtScheduler::monotonic_seconds() const
{
    // The steady clock's zero point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace korvane::login
