#pragma once

#include "accounts/account_record.h"

#include <optional>

namespace korvane::accounts {

inline constexpr int TIMER_DELAY_MIN_SECONDS = 5;
inline constexpr int TIMER_DELAY_MAX_SECONDS = 60;

// The account's saved timer delay in whole seconds, clamped to 5..60, or nullopt while the timer
// is not calibrated ("Press F9 on dialog login", "-", empty, null or absent) or the value reads as
// no whole number. A real number is cut toward zero, a boolean counts as 0 or 1, and a text must
// hold a decimal integer with an optional sign and white space around it. Qt-free, so the login
// rules share it.
[[nodiscard]] std::optional<int> account_timer_delay(const AccountRecord& account);

} // namespace korvane::accounts
