/*
 * Moves one account by taking it out of the list and inserting it at the target row, then reports
 * the outcome and the final row.
 */
#include "ui/accounts/account_reorder.h"

#include <algorithm>

namespace korvane::ui {

AccountDrop move_dropped_account(accounts::AccountList& accounts, int source_row, int target_row, int row_count)
{
    using Outcome = AccountDrop::Outcome;
    if (source_row < 0)
        return {};
    if (target_row < 0)
        target_row = row_count - 1;
    if (source_row == target_row)
        return {Outcome::same_row, target_row};
    if (static_cast<std::size_t>(source_row) >= accounts.size())
        return {};
    accounts::AccountRecordPtr moved = accounts[static_cast<std::size_t>(source_row)];
    accounts.erase(accounts.begin() + source_row);
    // Clamped after the erase, when the list is one shorter: of A B C D, moving row 0 to row 2
    // gives B C A D, and a target of 3 is now the end.
    target_row = std::clamp(target_row, 0, static_cast<int>(accounts.size()));
    accounts.insert(accounts.begin() + target_row, std::move(moved));
    return {Outcome::moved, target_row};
}

} // namespace korvane::ui
