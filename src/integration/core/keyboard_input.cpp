/*
 * Types text and presses keys by inserting keyboard records, as long as the expected window is in
 * front. The records carry no window handle, so they go to whatever has the focus; that is why the
 * foreground is tested before typing starts and again before each character. A false result can
 * come after part of the text was typed, and nothing is taken back.
 */
#include "integration/core/keyboard_input.h"

#include "integration/core/game_windows.h"
#include "integration/core/typing_pauses.h"
#include "integration/core/utf16.h"
#include "integration/core/utf8.h"
#include "integration/platform/keyboard.h"

#include <span>

namespace korvane::integration {

namespace {

constexpr double ENTER_HOLD_SECONDS = 0.04;

// One keyboard record, inserted on its own; true exactly when SendInput inserted it.
bool sendinput_keyboard(std::uint16_t vk = 0, std::uint16_t scan = 0, std::uint32_t flags = 0)
{
    platform::Input record{};
    record.type = platform::INPUT_TYPE_KEYBOARD;
    record.ki = platform::KeyboardInput{vk, scan, flags, 0, 0};
    return platform::send_input(std::span<const platform::Input>(&record, 1)) == 1;
}

bool type_unit(char16_t unit)
{
    // For a Unicode record the UTF-16 unit travels in the scan field and the virtual key is 0.
    return sendinput_keyboard(0, unit, platform::KEYBOARD_EVENT_UNICODE)
        && sendinput_keyboard(0, unit, platform::KEYBOARD_EVENT_UNICODE | platform::KEYBOARD_EVENT_KEYUP);
}

} // namespace

bool send_text_input_win32(WindowHandle hwnd, std::string_view text, double min_delay, double max_delay)
{
    if (!detail::expected_window_is_foreground(hwnd))
        return false;
    const detail::CharacterPause pause(min_delay, max_delay);
    while (!text.empty()) {
        if (!detail::expected_window_is_foreground(hwnd))
            return false;
        // Malformed text and a surrogate written as UTF-8 both stop typing here.
        const std::optional<DecodedCharacter> character = decode_utf8_at(text, 0);
        if (!character)
            return false;
        const std::optional<Utf16Units> encoded = utf16_units(character->codePoint);
        if (!encoded)
            return false;
        // U+1F600 is sent as D83D and then DE00, with no pause or window check between the two, so
        // the halves of a pair stay together.
        for (std::size_t i = 0; i < encoded->count; ++i) {
            if (!type_unit(encoded->units[i]))
                return false;
        }
        pause.sleep();
        text.remove_prefix(character->length);
    }
    return true;
}

bool send_key_input_win32(WindowHandle hwnd, std::uint16_t vk_code, double hold_seconds)
{
    if (!detail::expected_window_is_foreground(hwnd))
        return false;
    if (!sendinput_keyboard(vk_code, 0, 0))
        return false;
    detail::hold_key(hold_seconds);
    // The release is sent without another window check, so that a change of window during the hold
    // does not leave the key down.
    return sendinput_keyboard(vk_code, 0, platform::KEYBOARD_EVENT_KEYUP);
}

bool send_enter_input_win32(WindowHandle hwnd)
{
    if (!windows_input_available())
        return false;
    return send_key_input_win32(hwnd, platform::VIRTUAL_KEY_RETURN, ENTER_HOLD_SECONDS);
}

} // namespace korvane::integration
