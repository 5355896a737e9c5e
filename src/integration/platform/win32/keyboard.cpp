#include "integration/platform/keyboard.h"

#include <windows.h>

#include <bit>
#include <vector>

namespace korvane::platform {

// Our record must be the one SendInput reads, byte for byte.
static_assert(sizeof(Input) == sizeof(INPUT));
static_assert(offsetof(Input, type) == offsetof(INPUT, type));
static_assert(offsetof(Input, ki) == offsetof(INPUT, ki));
static_assert(sizeof(KeyboardInput) == sizeof(KEYBDINPUT));
static_assert(offsetof(KeyboardInput, wVk) == offsetof(KEYBDINPUT, wVk));
static_assert(offsetof(KeyboardInput, wScan) == offsetof(KEYBDINPUT, wScan));
static_assert(offsetof(KeyboardInput, dwFlags) == offsetof(KEYBDINPUT, dwFlags));
static_assert(offsetof(KeyboardInput, time) == offsetof(KEYBDINPUT, time));
static_assert(offsetof(KeyboardInput, dwExtraInfo) == offsetof(KEYBDINPUT, dwExtraInfo));
static_assert(sizeof(MouseInput) == sizeof(MOUSEINPUT));
static_assert(offsetof(MouseInput, dwExtraInfo) == offsetof(MOUSEINPUT, dwExtraInfo));
static_assert(sizeof(HardwareInput) == sizeof(HARDWAREINPUT));
static_assert(INPUT_TYPE_KEYBOARD == INPUT_KEYBOARD);
static_assert(KEYBOARD_EVENT_KEYUP == KEYEVENTF_KEYUP && KEYBOARD_EVENT_UNICODE == KEYEVENTF_UNICODE);
static_assert(VIRTUAL_KEY_RETURN == VK_RETURN && VIRTUAL_KEY_F9 == VK_F9);

std::uint32_t send_input(std::span<const Input> records)
{
    if (records.empty())
        return 0;
    std::vector<INPUT> converted;
    converted.reserve(records.size());
    for (const Input& record : records)
        converted.push_back(std::bit_cast<INPUT>(record));
    return SendInput(static_cast<UINT>(converted.size()), converted.data(), static_cast<int>(sizeof(INPUT)));
}

std::uint16_t async_key_state(int virtualKey)
{
    return static_cast<std::uint16_t>(GetAsyncKeyState(virtualKey));
}

} // namespace korvane::platform
