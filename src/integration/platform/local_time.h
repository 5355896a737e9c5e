#pragma once

// The wall clock in the user's local time zone.

#include <ctime>

namespace korvane::platform {

// The local calendar time now, as the C library breaks it down.
[[nodiscard]] std::tm local_time_now();

} // namespace korvane::platform
