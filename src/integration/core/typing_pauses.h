#pragma once

// The pauses of the typing functions.

#include "integration/platform/timing.h"

#include <algorithm>

namespace korvane::integration::detail {

// Pauses drawn uniformly from [low, high]: negative bounds count as 0, a maximum below the minimum
// as the minimum.
class CharacterPause {
public:
    CharacterPause(double min_delay, double max_delay)
        : m_low(std::max(0.0, min_delay)), m_high(std::max(m_low, max_delay))
    {
    }

    void sleep() const { platform::sleep_for(platform::Seconds(m_low + (m_high - m_low) * platform::random_unit())); }

private:
    double m_low;
    double m_high;
};

// A key is held at least 10 ms, whatever the caller asks.
inline void hold_key(double hold_seconds)
{
    platform::sleep_for(platform::Seconds(std::max(0.01, hold_seconds)));
}

} // namespace korvane::integration::detail
