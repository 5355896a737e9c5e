#pragma once

// `accounts_json`: the account list as JSON text, read and written.

#include "accounts/account_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvane::accounts {

struct AccountListReading {
    enum class Outcome {
        Loaded,    // an array: its objects are the records
        NotAList,  // valid JSON of another kind
        Unparsable // not JSON, or nested deeper than MAX_JSON_DEPTH
    };
    Outcome outcome = Outcome::Unparsable;
    // The array's objects in order, members in document order (of a name given twice the last
    // value counts, in the place of the first). Empty unless Loaded.
    AccountList accounts;
    // Array elements that were not objects and were left out, and those elements in order.
    std::size_t skipped_elements = 0;
    JsonValue skipped = JsonValue::array();
};

// Deeper nesting is refused rather than carried: nothing the program writes comes close.
inline constexpr int MAX_JSON_DEPTH = 512;

[[nodiscard]] AccountListReading read_account_list(std::string_view text);

// The list in the program's own JSON text; nullopt when a record holds something JSON cannot carry.
[[nodiscard]] std::optional<std::string> write_account_list(const AccountList& accounts);

} // namespace korvane::accounts
