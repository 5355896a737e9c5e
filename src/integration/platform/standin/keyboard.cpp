/*
 * Simulates key injection and key queries on one shared keyboard state, which tests steer and
 * inspect through the standin functions. Injected records are logged with the foreground window
 * and then move the keys, so a later query sees injected and simulated user presses alike. The two
 * service calls raise the call counter; the test controls reach the state directly and leave the
 * counter alone.
 */
#include "integration/platform/keyboard.h"

#include "integration/platform/standin/desktop.h"

namespace korvane::platform {

namespace {

standin::detail::Keyboard& counted_keyboard()
{
    standin::detail::Keyboard& state = standin::detail::keyboard();
    ++state.serviceCalls;
    return state;
}

void press(standin::detail::KeyState& key)
{
    key.down = true;
    key.pressedSinceLastQuery = true;
}

// A virtual-key record moves the key as the user's own keystroke would; Unicode records carry
// characters, not keys.
void apply_to_key_state(standin::detail::Keyboard& state, const KeyboardInput& ki)
{
    if ((ki.dwFlags & KEYBOARD_EVENT_UNICODE) || ki.wVk == 0)
        return;
    standin::detail::KeyState& key = state.keys[ki.wVk];
    // A release keeps pressedSinceLastQuery, so a quick tap between two queries is still noticed.
    if (ki.dwFlags & KEYBOARD_EVENT_KEYUP)
        key.down = false;
    else
        press(key);
}

} // namespace

std::uint32_t send_input(std::span<const Input> records)
{
    standin::detail::Keyboard& state = counted_keyboard();
    std::uint32_t inserted = 0;
    for (const Input& record : records) {
        ++state.attempts;
        // Attempts count across calls. With attempt 2 refused, a first call with three records
        // inserts one and returns 1; the third is not offered, and the next call begins at attempt
        // 3.
        if (state.refusedAttempts.contains(state.attempts))
            break;
        // Read anew for each record, since the action after an earlier one may have changed the
        // foreground.
        const WindowHandle foreground = standin::detail::window_table().foreground;
        if (record.type == INPUT_TYPE_KEYBOARD) {
            const KeyboardInput& ki = record.ki;
            state.events.push_back({record.type, ki.wVk, ki.wScan, ki.dwFlags, ki.time, ki.dwExtraInfo, foreground});
            apply_to_key_state(state, ki);
        } else {
            state.events.push_back({record.type, 0, 0, 0, 0, 0, foreground});
        }
        ++inserted;
        // Copied first: the action may replace itself.
        if (const std::function<void(std::size_t)> action = state.afterEachEvent)
            action(state.events.size());
    }
    return inserted;
}

std::uint16_t async_key_state(int virtualKey)
{
    standin::detail::KeyState& key = counted_keyboard().keys[virtualKey];
    std::uint16_t answer = key.down ? KEY_STATE_DOWN : 0;
    if (key.pressedSinceLastQuery)
        answer |= KEY_STATE_PRESSED_SINCE_LAST_QUERY;
    // Asking uses up the remembered press: a key pressed and released before the query answers
    // with that bit alone, and the next query answers 0.
    key.pressedSinceLastQuery = false;
    return answer;
}

namespace standin {

const std::vector<KeyboardEvent>& keyboard_events()
{
    return detail::keyboard().events;
}

void press_key(int virtualKey)
{
    press(detail::keyboard().keys[virtualKey]);
}

void release_key(int virtualKey)
{
    detail::keyboard().keys[virtualKey].down = false;
}

void run_after_each_keyboard_event(std::function<void(std::size_t insertedSoFar)> action)
{
    detail::keyboard().afterEachEvent = std::move(action);
}

void refuse_send_input_attempt(std::size_t attempt)
{
    detail::keyboard().refusedAttempts.insert(attempt);
}

int keyboard_service_calls()
{
    return detail::keyboard().serviceCalls;
}

void reset_keyboard()
{
    detail::keyboard() = detail::Keyboard{};
}

} // namespace standin

} // namespace korvane::platform
