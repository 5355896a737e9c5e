/*
 * Checks the platform's window calls against a window made by the test and against handle 0. After
 * destroy() the owner reads as 0 and both posting and showing are refused, the same answers that
 * handle 0 gets. Posted messages are taken back from the window they were sent to, so their order
 * and parameters can be compared as one list.
 */
#include "integration/platform/processes.h"
#include "integration/platform/window_services.h"

#include "test_window.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

using korvane::testing::TakenMessage;
using korvane::testing::TestWindow;

TEST(WindowServicesContract, AWindowBelongsToItsProcessUntilItIsDestroyed)
{
    TestWindow window;
    ASSERT_NE(window.handle(), 0u);
    EXPECT_TRUE(is_window(window.handle()));
    EXPECT_EQ(window_owner_process(window.handle()), current_process_id());

    window.destroy();
    EXPECT_FALSE(is_window(window.handle()));
    EXPECT_EQ(window_owner_process(window.handle()), 0u);
    EXPECT_FALSE(post_message(window.handle(), WINDOW_MESSAGE_CHAR, 'a', 0));
    EXPECT_FALSE(show_window(window.handle(), SHOW_COMMAND_MINIMIZE));
}

TEST(WindowServicesContract, NoWindowIsRefusedEverywhere)
{
    EXPECT_FALSE(is_window(0));
    EXPECT_EQ(window_owner_process(0), 0u);
    EXPECT_FALSE(post_message(0, WINDOW_MESSAGE_CHAR, 'a', 0)) << "never posted to the thread's own queue";
    EXPECT_FALSE(show_window(0, SHOW_COMMAND_MINIMIZE));
}

TEST(WindowServicesContract, PostedMessagesArriveInOrderWithTheirParameters)
{
    TestWindow window;
    // 0x1F600 needs more than 16 bits: a parameter cut to that width would arrive as 0xF600 and
    // fail the comparison below.
    ASSERT_TRUE(post_message(window.handle(), WINDOW_MESSAGE_CHAR, 0x1F600, 0));
    ASSERT_TRUE(post_message(window.handle(), WINDOW_MESSAGE_KEYDOWN, 0x54, 0));
    ASSERT_TRUE(post_message(window.handle(), WINDOW_MESSAGE_KEYUP, 0x54, 7));

    const std::vector<TakenMessage> expected = {
        {WINDOW_MESSAGE_CHAR, 0x1F600, 0},
        {WINDOW_MESSAGE_KEYDOWN, 0x54, 0},
        {WINDOW_MESSAGE_KEYUP, 0x54, 7},
    };
    EXPECT_EQ(window.takePostedMessages(), expected);
}

TEST(WindowServicesContract, MinimisingAVisibleWindowAnswersThatItWasVisible)
{
    TestWindow window;
    EXPECT_TRUE(show_window(window.handle(), SHOW_COMMAND_MINIMIZE));
    EXPECT_TRUE(window.isMinimized());
}

TEST(WindowServicesContract, TheWindowInFrontIsALiveWindowOrNone)
{
    // The test does not control what is in front, so it accepts either no window or a handle that
    // is still live.
    const WindowHandle inFront = foreground_window();
    EXPECT_TRUE(inFront == 0 || is_window(inFront)) << inFront;
}

} // namespace
} // namespace korvane::platform
