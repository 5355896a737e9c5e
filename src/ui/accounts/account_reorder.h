#pragma once

// Moving one account inside the stored list, as a drop on the account table asks.

#include "accounts/account_record.h"

namespace korvane::ui {

struct AccountDrop {
    enum class Outcome {
        ignored,  // no current row, or one beyond the list: nothing changes, the drag moved nothing
        same_row, // dropped on itself: accepted, nothing saved or rebuilt
        moved,    // the list was changed in place; `row` is where the account now stands
    } outcome = Outcome::ignored;
    int row = -1;
};

// `source_row` is the table's current row (negative for none), `target_row` the row under the drop
// (negative below the last row or on no row), `row_count` the table's number of rows. The account
// ends at the target row in either direction; a drop below the rows moves it to the end.
[[nodiscard]] AccountDrop move_dropped_account(accounts::AccountList& accounts, int source_row, int target_row,
    int row_count);

} // namespace korvane::ui
