/*
 * Types text and single keys into a game window and compares the recorded keyboard events, the
 * window in front at each event and the pauses taken. The fixture puts the target in front and
 * uses recorded pauses and a fixed random value, so each expected pause can be calculated. Hooks
 * that run after an event or during a pause let a test move the focus in the middle of typing.
 * Loops clear the event record with reset_keyboard, but the pause record keeps growing, so they
 * compare its size before and after.
 */
#include "integration/core/keyboard_input.h"
#include "integration/platform/keyboard.h"

#include "standin/desktop_fixture.h"
#include "support/recorded_pauses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Typing through SendInput, watched event by event on the stand-in desktop.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using korvane::testing::FixedRandomUnit;
using korvane::testing::RecordedPauses;
using standin::KeyboardEvent;

// Text goes out as UTF-16 units, not as virtual keys: a press carries the Unicode flag alone and
// its release adds the key-up flag. Events of real keys lack the Unicode flag, which keeps the two
// kinds apart.
constexpr std::uint32_t PRESS_UNIT = platform::KEYBOARD_EVENT_UNICODE;
constexpr std::uint32_t RELEASE_UNIT = platform::KEYBOARD_EVENT_UNICODE | platform::KEYBOARD_EVENT_KEYUP;

class KeyboardInputOnStandIn : public korvane::testing::StandinDesktop {
protected:
    void SetUp() override
    {
        // The base clears the desktop, so the game and its window can only be created afterwards.
        StandinDesktop::SetUp();
        game = standin::add_process("gta_sa.exe");
        target = standin::create_window(game);
        // Without this the typing functions would refuse, as they require the target to be in
        // front.
        standin::set_foreground_window(target);
    }

    // For a unit the virtual key stays 0 and the scan field holds the value. The last member is
    // the window in front when the event arrived.
    [[nodiscard]] KeyboardEvent unit(char16_t value, std::uint32_t flags) const
    {
        return {platform::INPUT_TYPE_KEYBOARD, 0, value, flags, 0, 0, target};
    }

    // The window in front is a parameter because press and release of one key can meet different
    // windows.
    [[nodiscard]] KeyboardEvent key(std::uint16_t vk, std::uint32_t flags, platform::WindowHandle inFront) const
    {
        return {platform::INPUT_TYPE_KEYBOARD, vk, 0, flags, 0, 0, inFront};
    }

    // The characters typed so far, one per press of a basic-plane unit.
    static std::u16string typedUnits()
    {
        std::u16string units;
        for (const KeyboardEvent& event : standin::keyboard_events()) {
            // An exact comparison: releases carry one more flag and virtual keys lack the Unicode
            // flag, so both are left out.
            if (event.dwFlags == PRESS_UNIT)
                units.push_back(event.wScan);
        }
        return units;
    }

    platform::ProcessId game = 0;
    platform::WindowHandle target = 0;
    RecordedPauses pauses;
    // Places a pause a quarter of the way from the minimum to the maximum delay, unless a test
    // sets another value.
    FixedRandomUnit random{0.25};
};

TEST_F(KeyboardInputOnStandIn, TypesEachCharacterAsItsUtf16UnitsWithOnePauseAfterEach)
{
    // The first character fits in one unit. The second is U+1F600: less 0x10000 it is 0xF600,
    // whose upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    ASSERT_TRUE(send_text_input_win32(target, "é😀"));

    const std::vector<KeyboardEvent> expected = {
        unit(0x00E9, PRESS_UNIT),
        unit(0x00E9, RELEASE_UNIT),
        unit(0xD83D, PRESS_UNIT),
        unit(0xD83D, RELEASE_UNIT),
        unit(0xDE00, PRESS_UNIT),
        unit(0xDE00, RELEASE_UNIT),
    };
    EXPECT_EQ(standin::keyboard_events(), expected);
    // 0.03 + (0.05 - 0.03) * 0.25, after each character, the last included.
    ASSERT_EQ(pauses.seconds().size(), 2u);
    EXPECT_DOUBLE_EQ(pauses.seconds()[0], 0.035);
    EXPECT_DOUBLE_EQ(pauses.seconds()[1], 0.035);
}

TEST_F(KeyboardInputOnStandIn, StopsBeforeTheNextCharacterOnceTheTargetIsNoLongerInFront)
{
    const platform::ProcessId browser = standin::add_process("browser.exe");
    struct Case {
        const char* what;
        std::function<void()> happen;
    };
    const Case cases[] = {
        {"another application comes to the front", [&] { standin::set_foreground_window(standin::create_window(browser)); }},
        {"another window of the game comes to the front", [&] { standin::set_foreground_window(standin::create_window(game)); }},
        {"the target window is destroyed", [&] { standin::destroy_window(target); }},
        {"nothing is in front any more", [] { standin::set_foreground_window(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::reset_keyboard();
        // Each case needs a new target, since the one before may have destroyed it or left
        // something else in front. The functions above read the member when they run, so they see
        // the new handle.
        target = standin::create_window(game);
        standin::set_foreground_window(target);
        const std::size_t pausesBefore = pauses.seconds().size();
        // Each letter makes two events, so the change comes after "c" is released and before its
        // pause. The pause is still taken, and the check ahead of "d" then stops the typing.
        standin::run_after_each_keyboard_event([&](std::size_t inserted) {
            if (inserted == 6) // the release of the third character
                c.happen();
        });

        EXPECT_FALSE(send_text_input_win32(target, "abcdef"));
        EXPECT_EQ(typedUnits(), u"abc");
        EXPECT_EQ(standin::keyboard_events().size(), 6u) << "every typed character was released";
        EXPECT_EQ(pauses.seconds().size() - pausesBefore, 3u) << "the third character's pause still came";
    }
}

TEST_F(KeyboardInputOnStandIn, ARefusedEventEndsTypingAtOnce)
{
    struct Case {
        std::size_t refusedAttempt;
        std::size_t eventsInserted;
        std::size_t pausesTaken;
    };
    // Attempts count presses and releases alike, so with these letters odd numbers are presses and
    // even ones releases. Refusing attempt 4, the release of "b", leaves three events and only the
    // pause after "a".
    const Case cases[] = {
        {1, 0, 0}, // the first press
        {2, 1, 0}, // the first release: the press stays without it
        {3, 2, 1}, // the second character's press
        {4, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedAttempt);
        standin::reset_keyboard();
        const std::size_t pausesBefore = pauses.seconds().size();
        standin::refuse_send_input_attempt(c.refusedAttempt);

        EXPECT_FALSE(send_text_input_win32(target, "abc"));
        EXPECT_EQ(standin::keyboard_events().size(), c.eventsInserted);
        EXPECT_EQ(pauses.seconds().size() - pausesBefore, c.pausesTaken);
    }
}

TEST_F(KeyboardInputOnStandIn, ARefusedKeyPressSendsNoReleaseAndARefusedReleaseFails)
{
    standin::refuse_send_input_attempt(1);
    EXPECT_FALSE(send_key_input_win32(target, 0x54));
    EXPECT_TRUE(standin::keyboard_events().empty());
    EXPECT_TRUE(pauses.seconds().empty()) << "no hold without a press";

    standin::reset_keyboard();
    standin::refuse_send_input_attempt(2);
    EXPECT_FALSE(send_enter_input_win32(target));
    // The press stays in the record without a release, and the one pause is the hold between the
    // two attempts.
    EXPECT_EQ(standin::keyboard_events(), std::vector<KeyboardEvent>{key(platform::VIRTUAL_KEY_RETURN, 0, target)});
    EXPECT_EQ(pauses.seconds().size(), 1u);
}

TEST_F(KeyboardInputOnStandIn, PausesStayWithinTheirClampedBounds)
{
    struct Case {
        double minDelay, maxDelay, random, pause;
    };
    // The bounds are corrected before the random share is applied. For -0.5 to 0.02 at 0.5 the
    // minimum becomes 0 and the pause 0.01; with the raw bounds the result would be -0.24.
    const Case cases[] = {
        {0.03, 0.05, 0.0, 0.03},
        {0.03, 0.05, 0.5, 0.04},
        {0.05, 0.03, 0.0, 0.05}, // a maximum below the minimum counts as the minimum
        {0.05, 0.03, 0.99, 0.05},
        {-1.0, 0.0, 0.7, 0.0}, // a negative minimum counts as 0
        {-0.5, 0.02, 0.5, 0.01},
        {0.025, 0.04, 0.0, 0.025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minDelay << ".." << c.maxDelay << " at " << c.random);
        random.set(c.random);
        const std::size_t before = pauses.seconds().size();
        ASSERT_TRUE(send_text_input_win32(target, "x", c.minDelay, c.maxDelay));
        // One character means one new pause, so back() below is sure to belong to this case.
        ASSERT_EQ(pauses.seconds().size(), before + 1);
        EXPECT_DOUBLE_EQ(pauses.seconds().back(), c.pause);
    }
}

TEST_F(KeyboardInputOnStandIn, KeysAreHeldAtLeastTenMilliseconds)
{
    struct Case {
        double hold, held;
    };
    // Zero, negative and too short holds are raised to 0.01 seconds, while 0.2 passes unchanged.
    const Case cases[] = {{0.0, 0.01}, {-2.0, 0.01}, {0.005, 0.01}, {0.2, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        standin::reset_keyboard();
        ASSERT_TRUE(send_key_input_win32(target, 0x54, c.hold));
        EXPECT_EQ(standin::keyboard_events(), (std::vector<KeyboardEvent>{key(0x54, 0, target),
                                                  key(0x54, platform::KEYBOARD_EVENT_KEYUP, target)}));
        EXPECT_DOUBLE_EQ(pauses.seconds().back(), c.held);
    }
}

TEST_F(KeyboardInputOnStandIn, EnterIsPressedHeldFortyMillisecondsAndReleased)
{
    ASSERT_TRUE(send_enter_input_win32(target));
    EXPECT_EQ(standin::keyboard_events(), (std::vector<KeyboardEvent>{key(0x0D, 0, target),
                                              key(0x0D, platform::KEYBOARD_EVENT_KEYUP, target)}));
    // Comparing the whole list also shows that no further pause follows the release.
    EXPECT_EQ(pauses.seconds(), std::vector<double>{0.04});
    EXPECT_TRUE(send_key_input_win32(target, 0x54));
    EXPECT_DOUBLE_EQ(pauses.seconds().back(), 0.04) << "the default hold of a single key";
}

TEST_F(KeyboardInputOnStandIn, TheReleaseGoesOutEvenWhenTheFocusMovesDuringTheHold)
{
    const platform::WindowHandle other = standin::create_window(standin::add_process("browser.exe"));
    // The only pause of a key press is the hold, so the focus moves exactly between press and
    // release.
    pauses.onPause([&](std::size_t) { standin::set_foreground_window(other); });

    EXPECT_TRUE(send_key_input_win32(target, 0x54));
    // The release reaches the other window and the call still succeeds. Holding it back because of
    // the focus would leave the key down for the whole desktop.
    EXPECT_EQ(standin::keyboard_events(), (std::vector<KeyboardEvent>{key(0x54, 0, target),
                                              key(0x54, platform::KEYBOARD_EVENT_KEYUP, other)}));
}

TEST_F(KeyboardInputOnStandIn, NothingIsTypedWhenTheTargetIsNotInFrontAtTheStart)
{
    struct Case {
        const char* what;
        std::function<platform::WindowHandle()> arrange; // returns the handle to type into
    };
    const Case cases[] = {
        {"no window", [] { return platform::WindowHandle{0}; }},
        {"a destroyed window",
            [&] {
                standin::destroy_window(target);
                return target;
            }},
        {"another window of the game in front",
            [&] {
                standin::set_foreground_window(standin::create_window(game));
                return target;
            }},
        {"nothing in front",
            [&] {
                standin::set_foreground_window(0);
                return target;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target = standin::create_window(game);
        standin::set_foreground_window(target);
        const platform::WindowHandle hwnd = c.arrange();

        EXPECT_FALSE(send_text_input_win32(hwnd, "abc"));
        // Even empty text fails here, so the focus is checked whether or not there is anything to
        // type; the same text succeeds when the target is in front.
        EXPECT_FALSE(send_text_input_win32(hwnd, ""));
        EXPECT_FALSE(send_key_input_win32(hwnd, 0x54));
        EXPECT_FALSE(send_enter_input_win32(hwnd));
        // The records are not cleared between cases, because no case may add to them.
        EXPECT_TRUE(standin::keyboard_events().empty());
        EXPECT_TRUE(pauses.seconds().empty());
    }
}

TEST_F(KeyboardInputOnStandIn, EmptyTextInFrontSucceedsWithoutEventOrPause)
{
    EXPECT_TRUE(send_text_input_win32(target, ""));
    EXPECT_TRUE(standin::keyboard_events().empty());
    EXPECT_TRUE(pauses.seconds().empty());
}

TEST_F(KeyboardInputOnStandIn, ACharacterWithoutAUtf16FormStopsTypingThere)
{
    // Several literals are split after an escape because "b" is a hexadecimal digit: written
    // together, "\x80b" would be read as one number too large for a character.
    const std::string cases[] = {
        "a\xED\xA0\x80"
        "b", // an unpaired surrogate, U+D800
        "a\xED\xBF\xBF"
        "b", // U+DFFF
        "a\xFF"
        "b",            // no UTF-8 at all
        "a\xF0\x9F",    // cut short
        "a\xC0\xAF",    // an overlong slash
        "a\xF4\x90\x80\x80", // above U+10FFFF
        "a\x80"
        "b", // a stray continuation byte
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        standin::reset_keyboard();
        const std::size_t pausesBefore = pauses.seconds().size();
        EXPECT_FALSE(send_text_input_win32(target, text));
        // The text is not rejected as a whole: "a" is pressed, released and followed by its pause
        // before the bad sequence ends the typing, and what follows that sequence is not sent.
        EXPECT_EQ(typedUnits(), u"a") << "the characters before it stay typed";
        EXPECT_EQ(standin::keyboard_events().size(), 2u);
        EXPECT_EQ(pauses.seconds().size() - pausesBefore, 1u);
    }
}

TEST_F(KeyboardInputOnStandIn, WithoutTheWindowsInputFacilityNothingTouchesTheSystem)
{
    // The target is still in front, so the refusals below can only come from the missing input
    // facility.
    setFacilities(true, false);
    const int callsBefore = serviceCalls();

    EXPECT_FALSE(send_text_input_win32(target, "abc"));
    EXPECT_FALSE(send_key_input_win32(target, 0x54));
    EXPECT_FALSE(send_enter_input_win32(target));
    // The functions without "input" in their names obey the same flag; the check for posted
    // messages below covers that route too.
    EXPECT_FALSE(send_text_win32(target, "abc"));
    EXPECT_FALSE(send_key_win32(target, 0x54));
    // No result is compared for this call, so the unchanged counter and the empty records have to
    // show that it did nothing.
    send_enter_win32(target);

    EXPECT_EQ(serviceCalls(), callsBefore);
    EXPECT_TRUE(standin::keyboard_events().empty());
    EXPECT_TRUE(standin::posted_messages().empty());
    EXPECT_TRUE(pauses.seconds().empty());
}

} // namespace
} // namespace korvane::integration
