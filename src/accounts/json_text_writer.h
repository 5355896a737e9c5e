#pragma once

// The program's own JSON text: 4-space indentation, members in their own order, pure ASCII
// (everything outside 0x20..0x7E escaped with lower-case hexadecimal, surrogate pairs above
// U+FFFF), "/" unescaped, no trailing line break.

#include "accounts/account_record.h"

#include <optional>
#include <string>

namespace korvane::accounts {

// The text of `value`; nullopt when it holds something JSON cannot carry (text that is not valid
// UTF-8, a number that is not finite).
[[nodiscard]] std::optional<std::string> write_json_text(const JsonValue& value);

} // namespace korvane::accounts
