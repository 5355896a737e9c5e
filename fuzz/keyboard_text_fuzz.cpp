// Arbitrary bytes typed into a game window on the stand-in desktop. The events must spell exactly
// the longest well-formed UTF-8 prefix of the input, each UTF-16 unit pressed and released in turn,
// and typing must succeed exactly when the whole input is well-formed.

#include "integration/core/keyboard_input.h"
#include "integration/core/process_values.h"
#include "integration/platform/keyboard.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/window_control.h"
#include "integration/platform/timing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

namespace platform = korvane::platform;
namespace standin = korvane::platform::standin;

// Aborts in every build, unlike an assert that NDEBUG removes, so the fuzzer records the input as
// a crash.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool in(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// The length of the well-formed sequence at the start of `text` by the table of the Unicode
// standard (chapter 3, well-formed UTF-8 byte sequences), or 0.
std::size_t well_formed_length(std::string_view text)
{
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative, and
    // they would pass the ASCII test below.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t size = text.size();
    if (size >= 1 && at(0) <= 0x7F)
        return 1;
    // The lead starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong spellings of ASCII
    // characters.
    if (size >= 2 && in(at(0), 0xC2, 0xDF) && in(at(1), 0x80, 0xBF))
        return 2;
    if (size >= 3 && in(at(2), 0x80, 0xBF)) {
        const unsigned char lead = at(0);
        const unsigned char second = at(1);
        // The second byte's range depends on the lead: after 0xE0 it starts at 0xA0 to keep out
        // overlong forms, and after 0xED it stops at 0x9F to keep out surrogates. ED A0 80, which
        // would be U+D800, therefore gives 0.
        if ((lead == 0xE0 && in(second, 0xA0, 0xBF)) || (in(lead, 0xE1, 0xEC) && in(second, 0x80, 0xBF))
            || (lead == 0xED && in(second, 0x80, 0x9F)) || (in(lead, 0xEE, 0xEF) && in(second, 0x80, 0xBF)))
            return 3;
    }
    if (size >= 4 && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF)) {
        const unsigned char lead = at(0);
        const unsigned char second = at(1);
        // After 0xF0 the lower bound 0x90 keeps out characters that fit in three bytes; after 0xF4
        // the upper bound 0x8F stops at U+10FFFF.
        if ((lead == 0xF0 && in(second, 0x90, 0xBF)) || (in(lead, 0xF1, 0xF3) && in(second, 0x80, 0xBF))
            || (lead == 0xF4 && in(second, 0x80, 0x8F)))
            return 4;
    }
    return 0;
}

// Does not check for surrogates or for values past U+10FFFF; spelled_text passes only lone
// non-surrogate units and joined pairs. U+20AC, for example, becomes E2 82 AC.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The text the events spell, with every unit checked to be pressed and then released.
std::string spelled_text(platform::WindowHandle window)
{
    const std::vector<standin::KeyboardEvent>& events = standin::keyboard_events();
    // Must hold before the loop, which reads the events in pairs and would otherwise run past the
    // end at i + 1.
    check(events.size() % 2 == 0);
    std::string text;
    char16_t pendingHigh = 0;
    for (std::size_t i = 0; i < events.size(); i += 2) {
        const standin::KeyboardEvent& press = events[i];
        const standin::KeyboardEvent& release = events[i + 1];
        // With the Unicode flag the character travels in wScan, so the virtual key has to be 0.
        // The press must also have reached the prepared window.
        check(press.wVk == 0 && press.dwFlags == platform::KEYBOARD_EVENT_UNICODE && press.foreground == window);
        check(release.wVk == 0 && release.wScan == press.wScan
            && release.dwFlags == (platform::KEYBOARD_EVENT_UNICODE | platform::KEYBOARD_EVENT_KEYUP));
        const char16_t unit = press.wScan;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate waits here for its partner; a second one before the low half
            // arrives is a failure.
            check(pendingHigh == 0);
            pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            check(pendingHigh != 0);
            // Joins the halves: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            append_utf8(text, 0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) + (unit - 0xDC00u));
            pendingHigh = 0;
        } else {
            check(pendingHigh == 0);
            append_utf8(text, unit);
        }
    }
    // A high surrogate as the very last unit is caught only here, since no later unit follows to
    // expose it.
    check(pendingHigh == 0);
    return text;
}

// Sets up what typing needs: input reported as available, a sleeper that returns at once so that
// pauses cost no fuzzing time, and a foreground window that belongs to a game process.
platform::WindowHandle prepared_window()
{
    korvane::integration::process_values_for_testing().WINDOWS_INPUT_AVAILABLE = true;
    platform::replace_sleeper([](platform::Seconds) {});
    const platform::WindowHandle window = standin::create_window(standin::add_process("gta_sa.exe"));
    standin::set_foreground_window(window);
    return window;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The window is prepared once for the whole run, while the keyboard is reset for each input so
    // that earlier events are not counted again.
    static const platform::WindowHandle window = prepared_window();
    standin::reset_keyboard();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const bool typed = korvane::integration::send_text_input_win32(window, text);

    std::size_t wellFormed = 0;
    // Stops at the first malformed sequence. For the bytes 61 FF 62 the prefix is 1 long, so
    // typing must report failure and yet have spelled "a"; for empty input it is 0, so typing must
    // succeed without events.
    while (wellFormed < text.size()) {
        const std::size_t length = well_formed_length(text.substr(wellFormed));
        if (length == 0)
            break;
        wellFormed += length;
    }
    check(typed == (wellFormed == text.size()));
    check(spelled_text(window) == text.substr(0, wellFormed));
    return 0;
}
