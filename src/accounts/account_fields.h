#pragma once

// How the table and the per-account actions read an account's fields as text.

#include "accounts/account_record.h"
#include "accounts/config.h"

#include <QString>

#include <optional>

namespace korvane::accounts {

// The member as text: a text as it is, null as "", any other value as its JSON form; nullopt when
// the record has no such member.
[[nodiscard]] std::optional<QString> member_text(const AccountRecord& account, std::string_view name);

// The folder the record shows: its own `folder` when present (even empty), else `samp_path`.
[[nodiscard]] QString shown_folder(const AccountRecord& account, const Config& config);

// The GTA folder the account uses: the shown folder without surrounding white space.
[[nodiscard]] QString account_gta_folder(const AccountRecord& account, const Config& config);

// The stored login method ("auto" when absent), lower-cased; surrounding white space is kept.
[[nodiscard]] QString stored_login_method(const AccountRecord& account);

} // namespace korvane::accounts
