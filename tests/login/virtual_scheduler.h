#pragma once

// Virtual time for the login sequence: scheduled steps run in time order when the test advances the
// clock, so a 90-second wait takes no time at all. The wall clock starts at the real time (file
// times are compared with it) and both clocks move only when the test says so.

#include "login/scheduler.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

namespace korvane::testing {

class VirtualScheduler final : public login::Scheduler {
public:
    VirtualScheduler()
        : m_wall_start(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count())
    {
    }

    void schedule(std::chrono::milliseconds delay, Step step) override
    {
        m_pending.emplace(Key{m_now + std::max<std::int64_t>(0, delay.count()), m_sequence++}, std::move(step));
    }
    [[nodiscard]] double wall_clock_seconds() const override { return m_wall_start + static_cast<double>(m_now) / 1000.0; }
    [[nodiscard]] double monotonic_seconds() const override { return 1000.0 + static_cast<double>(m_now) / 1000.0; }

    // Milliseconds since the start.
    [[nodiscard]] std::int64_t now() const { return m_now; }
    [[nodiscard]] std::size_t pending() const { return m_pending.size(); }
    // When the next step is due; -1 when none is.
    [[nodiscard]] std::int64_t next_due() const { return m_pending.empty() ? -1 : m_pending.begin()->first.due; }

    // Runs every step due up to now + `duration`, in time order, and leaves the clock there.
    void advance(std::chrono::milliseconds duration) { run_until(m_now + duration.count()); }

    // Runs the next due step, moving the clock to it; false when nothing is pending.
    bool run_next()
    {
        if (m_pending.empty())
            return false;
        auto first = m_pending.begin();
        m_now = std::max(m_now, first->first.due);
        Step step = std::move(first->second);
        m_pending.erase(first);
        step();
        return true;
    }

    // Runs steps until none is pending or `limit` ms have passed; answers whether it went quiet.
    bool run_until_idle(std::chrono::milliseconds limit = std::chrono::minutes(10))
    {
        const std::int64_t end = m_now + limit.count();
        while (!m_pending.empty() && m_pending.begin()->first.due <= end)
            run_next();
        return m_pending.empty();
    }

    void run_until(std::int64_t time)
    {
        while (!m_pending.empty() && m_pending.begin()->first.due <= time)
            run_next();
        m_now = std::max(m_now, time);
    }

private:
    struct Key {
        std::int64_t due;
        std::uint64_t order;
        bool operator<(const Key& other) const
        {
            return due != other.due ? due < other.due : order < other.order;
        }
    };

    double m_wall_start;
    std::int64_t m_now = 0;
    std::uint64_t m_sequence = 0;
    std::map<Key, Step> m_pending;
};

} // namespace korvane::testing
