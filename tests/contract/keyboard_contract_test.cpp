/*
 * Inserts F9 events with send_input and reads their effect back through async_key_state. The key
 * state outlives each call, and a query uses up the pressed-since-last-query flag, so the order of
 * sends and queries decides every expected value.
 */
#include "integration/platform/keyboard.h"

#include <gtest/gtest.h>

#include <array>

namespace korvane::platform {
namespace {

Input key_event(std::uint16_t vk, std::uint32_t flags)
{
    Input record{};
    record.type = INPUT_TYPE_KEYBOARD;
    record.ki = KeyboardInput{vk, 0, flags, 0, 0};
    return record;
}

// The key state follows inserted key events: down while pressed, and a press since the previous
// query is reported once.
TEST(KeyboardContract, TheKeyStateFollowsInsertedKeyEvents)
{
    // Uses up any press from before the test, so that the flag seen below comes from the press
    // inserted here.
    static_cast<void>(async_key_state(VIRTUAL_KEY_F9));
    const Input press = key_event(VIRTUAL_KEY_F9, 0);
    const Input release = key_event(VIRTUAL_KEY_F9, KEYBOARD_EVENT_KEYUP);

    ASSERT_EQ(send_input(std::span(&press, 1)), 1u);
    EXPECT_EQ(async_key_state(VIRTUAL_KEY_F9), KEY_STATE_DOWN | KEY_STATE_PRESSED_SINCE_LAST_QUERY);
    EXPECT_EQ(async_key_state(VIRTUAL_KEY_F9), KEY_STATE_DOWN);

    ASSERT_EQ(send_input(std::span(&release, 1)), 1u);
    EXPECT_EQ(async_key_state(VIRTUAL_KEY_F9), 0u);

    // Both events arrive before a query, so the key is up again, yet the press is still reported
    // once.
    const std::array<Input, 2> tap = {press, release};
    ASSERT_EQ(send_input(tap), 2u);
    EXPECT_EQ(async_key_state(VIRTUAL_KEY_F9), KEY_STATE_PRESSED_SINCE_LAST_QUERY);
    EXPECT_EQ(async_key_state(VIRTUAL_KEY_F9), 0u);
}

TEST(KeyboardContract, NoRecordsInsertNothing)
{
    EXPECT_EQ(send_input({}), 0u);
}

} // namespace
} // namespace korvane::platform
