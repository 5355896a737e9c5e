/*
 * Turns the table's selection into an ordered launch queue and supplies the launch button's texts;
 * the functions keep no state between calls.
 */
#include "login/launch_queue.h"

#include <algorithm>

namespace korvane::login {

LaunchQueue build_launch_queue(const accounts::AccountList& accounts, std::vector<int> selected_rows)
{
    LaunchQueue queue;
    const int count = static_cast<int>(accounts.size());
    // Only an empty selection means all accounts: selecting just row 9 of a three-row list gives
    // an empty queue.
    if (selected_rows.empty()) {
        for (int row = 0; row < count; ++row)
            queue.push_back({accounts[static_cast<std::size_t>(row)], row});
        return queue;
    }
    std::sort(selected_rows.begin(), selected_rows.end());
    // std::unique drops adjacent repeats only, so the sort must come first: {3, 1, 3} becomes {1,
    // 3}.
    selected_rows.erase(std::unique(selected_rows.begin(), selected_rows.end()), selected_rows.end());
    for (const int row : selected_rows) {
        if (row >= 0 && row < count)
            queue.push_back({accounts[static_cast<std::size_t>(row)], row});
    }
    return queue;
}

std::string launch_button_text(int num_selected)
{
    if (num_selected == 1)
        return "\U0001F511 Connect";
    if (num_selected > 1)
        return "\U0001F680 Launch selected (" + std::to_string(num_selected) + ")";
    return "\U0001F680 Launch all";
}

bool is_cancel_text(std::string_view text)
{
    return text.find("Cancel") != std::string_view::npos;
}

} // namespace korvane::login
