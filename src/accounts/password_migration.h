#pragma once

// Moves the passwords that earlier versions kept inside account records (in plain text or as
// Fernet tokens) into the password store.

#include "accounts/account_record.h"

namespace korvane::accounts {

// For each record with a nickname and a legacy `password`: stores the password under the nickname
// and removes the member once the store took it. A token that decrypts to empty text is removed
// too, with nothing stored. A member that cannot be moved (the token does not decrypt, the store
// refuses) stays, to be tried again at the next start. True when any record changed.
[[nodiscard]] bool migrate_legacy_passwords(const AccountList& accounts);

} // namespace korvane::accounts
