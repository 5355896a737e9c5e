#pragma once

// The login queue and what the launch button shows and builds.

#include "accounts/account_record.h"

#include <string>
#include <vector>

namespace korvane::login {

// One entry of the login queue: the list's own record, and its row when the queue was built.
struct LaunchQueueItem {
    accounts::AccountRecordPtr account;
    int original_index = 0;
};

using LaunchQueue = std::vector<LaunchQueueItem>;

// The selected rows in ascending order, whatever order they were selected in; every account in
// table order when no row is selected. Rows outside the list are skipped.
[[nodiscard]] LaunchQueue build_launch_queue(const accounts::AccountList& accounts, std::vector<int> selected_rows);

// The idle launch button's text for that many selected rows.
[[nodiscard]] std::string launch_button_text(int num_selected);

// Whether the button's text is the cancel control's.
[[nodiscard]] bool is_cancel_text(std::string_view text);

inline constexpr std::string_view CANCEL_PROCESS_TEXT = "Cancel process";
inline constexpr std::string_view CANCELLING_TEXT = "Cancelling...";

} // namespace korvane::login
