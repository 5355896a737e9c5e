/*
 * Checks text and key presses that are posted straight to a window handle while a different window
 * is in front. The fixture creates both windows, and its recorder and fixed random value make the
 * pauses exact, so each test compares the posted messages and the pauses in order. The failure
 * tests also show that characters posted before an error stay posted.
 */
#include "integration/core/keyboard_input.h"
#include "integration/platform/keyboard.h"

#include "standin/desktop_fixture.h"
#include "support/recorded_pauses.h"

#include <gtest/gtest.h>

// Typing by posted window messages, which needs no foreground window.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using korvane::testing::FixedRandomUnit;
using korvane::testing::RecordedPauses;
using standin::PostedMessage;

class PostedKeyboardInputOnStandIn : public korvane::testing::StandinDesktop {
protected:
    void SetUp() override
    {
        StandinDesktop::SetUp();
        target = standin::create_window(standin::add_process("gta_sa.exe"));
        // Posting does not care what is in front.
        standin::set_foreground_window(standin::create_window(standin::add_process("browser.exe")));
    }

    // Builds the expected message for the target window; the last field is zero in each message
    // these tests expect.
    [[nodiscard]] PostedMessage message(std::uint32_t id, std::uintptr_t wParam) const { return {target, id, wParam, 0}; }

    platform::WindowHandle target = 0;
    RecordedPauses pauses;
    // Half of the unit range puts a random pause at the middle of its limits.
    FixedRandomUnit random{0.5};
};

TEST_F(PostedKeyboardInputOnStandIn, PostsEachCharacterAsItsCodePointWithAPauseAfterEach)
{
    // The second character lies above 0xFFFF, yet it is expected as one message with the full code
    // point, not as two surrogate halves.
    ASSERT_TRUE(send_text_win32(target, "é😀"));
    EXPECT_EQ(standin::posted_messages(), (std::vector<PostedMessage>{message(platform::WINDOW_MESSAGE_CHAR, 0xE9),
                                              message(platform::WINDOW_MESSAGE_CHAR, 0x1F600)}));
    // 0.02 + (0.05 - 0.02) * 0.5
    ASSERT_EQ(pauses.seconds().size(), 2u);
    EXPECT_DOUBLE_EQ(pauses.seconds()[1], 0.035);
    // Nothing may go through the ordinary keyboard path, which would type into the foreground
    // window.
    EXPECT_TRUE(standin::keyboard_events().empty());
}

TEST_F(PostedKeyboardInputOnStandIn, PostsKeysDownAndUpAroundTheHold)
{
    ASSERT_TRUE(send_key_win32(target, 0x54, 0.0));
    send_enter_win32(target);
    EXPECT_EQ(standin::posted_messages(),
        (std::vector<PostedMessage>{message(platform::WINDOW_MESSAGE_KEYDOWN, 0x54), message(platform::WINDOW_MESSAGE_KEYUP, 0x54),
            message(platform::WINDOW_MESSAGE_KEYDOWN, 0x0D), message(platform::WINDOW_MESSAGE_KEYUP, 0x0D)}));
    // One pause per key, between down and up: a requested hold of 0.0 still gives 0.01, and Enter
    // gives 0.05.
    EXPECT_EQ(pauses.seconds(), (std::vector<double>{0.01, 0.05}));
}

TEST_F(PostedKeyboardInputOnStandIn, FailsForNoWindowADestroyedOneOrTextThatIsNoUtf8)
{
    EXPECT_FALSE(send_text_win32(0, "abc"));
    EXPECT_FALSE(send_key_win32(0, 0x54));
    EXPECT_TRUE(pauses.seconds().empty());

    // The text is not checked as a whole beforehand: 'a' is posted and paused for, then the
    // invalid byte ends the call.
    EXPECT_FALSE(send_text_win32(target, "a\xFF"));
    EXPECT_EQ(standin::posted_messages(), std::vector<PostedMessage>{message(platform::WINDOW_MESSAGE_CHAR, 'a')});

    standin::destroy_window(target);
    EXPECT_FALSE(send_text_win32(target, "abc"));
    EXPECT_FALSE(send_key_win32(target, 0x54));
    // Still the single 'a' from the step above, as the destroyed window accepted nothing.
    EXPECT_EQ(standin::posted_messages().size(), 1u);
    EXPECT_EQ(pauses.seconds().size(), 1u) << "a refused post ends the call before its pause";
}

TEST_F(PostedKeyboardInputOnStandIn, StopsAtASurrogateWrittenAsUtf8)
{
    // ED A0 80 would decode to U+D800, which is no character by itself, so 'z' after it is not
    // posted either.
    EXPECT_FALSE(send_text_win32(target, "a\xED\xA0\x80z"));
    EXPECT_EQ(standin::posted_messages(), std::vector<PostedMessage>{message(platform::WINDOW_MESSAGE_CHAR, 'a')});
    EXPECT_EQ(pauses.seconds().size(), 1u);
}

} // namespace
} // namespace korvane::integration
