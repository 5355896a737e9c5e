/*
 * Types text and presses keys by posting messages to a window handle. Both senders pass the same
 * gate first, then post and pause in turn on the calling thread, and stop at the first post that
 * fails.
 */
#include "integration/core/keyboard_input.h"

#include "integration/core/game_windows.h"
#include "integration/core/typing_pauses.h"
#include "integration/core/utf8.h"
#include "integration/platform/keyboard.h"

// The message-posting family of keyboard_input.h.

namespace korvane::integration {

namespace {

constexpr double POSTED_ENTER_HOLD_SECONDS = 0.05;

// Windows treats a post to a null window as one to the calling thread's own queue, so a zero
// handle has to be refused here.
bool can_post_to(WindowHandle hwnd)
{
    return windows_input_available() && hwnd != 0;
}

bool post_key(WindowHandle hwnd, std::uint32_t message, std::uint16_t vk_code)
{
    return platform::post_message(hwnd, message, vk_code, 0);
}

} // namespace

bool send_text_win32(WindowHandle hwnd, std::string_view text, double min_delay, double max_delay)
{
    if (!can_post_to(hwnd))
        return false;
    const detail::CharacterPause pause(min_delay, max_delay);
    // Decoding goes character by character, so a malformed byte after "ab" is found only once both
    // letters have been posted.
    while (!text.empty()) {
        const std::optional<DecodedCharacter> character = decode_utf8_at(text, 0);
        if (!character)
            return false;
        if (!platform::post_message(hwnd, platform::WINDOW_MESSAGE_CHAR, character->codePoint, 0))
            return false;
        pause.sleep();
        // The step is the character's length in bytes: "é" takes two bytes but is one message.
        text.remove_prefix(character->length);
    }
    return true;
}

bool send_key_win32(WindowHandle hwnd, std::uint16_t vk_code, double hold_seconds)
{
    if (!can_post_to(hwnd))
        return false;
    if (!post_key(hwnd, platform::WINDOW_MESSAGE_KEYDOWN, vk_code))
        return false;
    detail::hold_key(hold_seconds);
    return post_key(hwnd, platform::WINDOW_MESSAGE_KEYUP, vk_code);
}

void send_enter_win32(WindowHandle hwnd)
{
    if (windows_input_available())
        static_cast<void>(send_key_win32(hwnd, platform::VIRTUAL_KEY_RETURN, POSTED_ENTER_HOLD_SECONDS));
}

} // namespace korvane::integration
