/*
 * Pins how the launch button's text follows the selection, and how selected rows become a queue
 * that shares the account list's records.
 */
#include "login/launch_queue.h"

#include <gtest/gtest.h>

namespace korvane::login {
namespace {

TEST(LaunchButtonTest, TextFollowsTheNumberOfSelectedRows)
{
    const std::vector<std::pair<int, std::string>> cases{{0, "\U0001F680 Launch all"}, {1, "\U0001F511 Connect"},
        {2, "\U0001F680 Launch selected (2)"}, {3, "\U0001F680 Launch selected (3)"}};
    for (const auto& [selected, text] : cases)
        EXPECT_EQ(launch_button_text(selected), text);
    // The button's text also tells a launch from a cancel, so no launch text may read as a cancel
    // one; 14 adds a two-digit count.
    for (const int selected : {0, 1, 2, 14})
        EXPECT_FALSE(is_cancel_text(launch_button_text(selected)));
    EXPECT_TRUE(is_cancel_text(CANCEL_PROCESS_TEXT));
    EXPECT_TRUE(is_cancel_text(CANCELLING_TEXT));
}

TEST(LaunchQueueTest, SelectedRowsInAscendingOrderElseEveryAccount)
{
    accounts::AccountList list;
    for (int i = 0; i < 5; ++i)
        list.push_back(std::make_shared<accounts::AccountRecord>());

    // Rows arrive as 4, 1 and leave as 1, 4, each keeping its position in the full list.
    const LaunchQueue selected = build_launch_queue(list, {4, 1});
    ASSERT_EQ(selected.size(), 2U);
    EXPECT_EQ(selected[0].original_index, 1);
    EXPECT_EQ(selected[0].account, list[1]); // the list's own record, not a copy
    EXPECT_EQ(selected[1].original_index, 4);

    const LaunchQueue all = build_launch_queue(list, {});
    ASSERT_EQ(all.size(), 5U);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(all[static_cast<std::size_t>(i)].original_index, i);
        EXPECT_EQ(all[static_cast<std::size_t>(i)].account, list[static_cast<std::size_t>(i)]);
    }
    EXPECT_TRUE(build_launch_queue({}, {}).empty());
    // Row 7 lies outside the five accounts and row 2 is repeated, so one entry remains.
    EXPECT_EQ(build_launch_queue(list, {7, 2, 2}).size(), 1U);
}

} // namespace
} // namespace korvane::login
