#pragma once

// The rules every load applies to each account record.

#include "accounts/account_record.h"

namespace korvane::accounts {

// Gives an absent or empty `account_id` a fresh value, corrects `login_method` to "auto", "cleo" or
// "timer" (letter case and surrounding blanks are fixed quietly; any other value becomes "auto")
// and adds a missing `delay` as not calibrated. True when the record changed in a way that must be
// saved at once (a new id, an unknown method, an added delay).
[[nodiscard]] bool normalise_record(AccountRecord& record);

} // namespace korvane::accounts
