#pragma once

// Replaces the process's sleeper for one test: pauses are recorded instead of slept, and an action
// can run at each one. The random source can be pinned the same way.

#include "integration/platform/timing.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace korvane::testing {

class RecordedPauses {
public:
    RecordedPauses()
    {
        platform::replace_sleeper([this](platform::Seconds pause) {
            m_seconds.push_back(pause.count());
            if (m_action)
                m_action(m_seconds.size());
        });
    }
    ~RecordedPauses() { platform::replace_sleeper({}); }
    RecordedPauses(const RecordedPauses&) = delete;
    RecordedPauses& operator=(const RecordedPauses&) = delete;

    // Every pause so far, in seconds.
    [[nodiscard]] const std::vector<double>& seconds() const { return m_seconds; }

    // Runs `action` at each pause, with the number of pauses so far.
    void onPause(std::function<void(std::size_t pausesSoFar)> action) { m_action = std::move(action); }

private:
    std::vector<double> m_seconds;
    std::function<void(std::size_t)> m_action;
};

class FixedRandomUnit {
public:
    explicit FixedRandomUnit(double value) { set(value); }
    ~FixedRandomUnit() { platform::replace_random_source({}); }
    FixedRandomUnit(const FixedRandomUnit&) = delete;
    FixedRandomUnit& operator=(const FixedRandomUnit&) = delete;

    void set(double value)
    {
        platform::replace_random_source([value] { return value; });
    }
};

} // namespace korvane::testing
