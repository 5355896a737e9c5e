#pragma once

#include "accounts/account_record.h"

#include <string>
#include <string_view>

namespace korvane::login {

// A record member as text: a text as it is, another value in its JSON form, absent or null empty.
[[nodiscard]] std::string member_text(const accounts::AccountRecord& record, std::string_view name);

} // namespace korvane::login
