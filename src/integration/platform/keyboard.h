#pragma once

// Keyboard state and simulated keyboard events.

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvane::platform {

// Virtual keys used by the program, as Windows numbers them.
inline constexpr std::uint16_t VIRTUAL_KEY_RETURN = 0x0D;
inline constexpr std::uint16_t VIRTUAL_KEY_F9 = 0x78;

// GetAsyncKeyState bits: the key is down now; it was pressed since the previous query.
inline constexpr std::uint16_t KEY_STATE_DOWN = 0x8000;
inline constexpr std::uint16_t KEY_STATE_PRESSED_SINCE_LAST_QUERY = 0x0001;

// The input record SendInput takes, laid out field for field as Windows declares it, so that the
// size handed to SendInput is the one Windows expects. Only `ki` is ever filled.
using UlongPtr = std::uintptr_t;

struct MouseInput {
    std::int32_t dx;
    std::int32_t dy;
    std::uint32_t mouseData;
    std::uint32_t dwFlags;
    std::uint32_t time;
    UlongPtr dwExtraInfo;
};

struct KeyboardInput {
    std::uint16_t wVk;
    std::uint16_t wScan;
    std::uint32_t dwFlags;
    std::uint32_t time;
    UlongPtr dwExtraInfo;
};

struct HardwareInput {
    std::uint32_t uMsg;
    std::uint16_t wParamL;
    std::uint16_t wParamH;
};

struct Input {
    std::uint32_t type;
    union {
        MouseInput mi;
        KeyboardInput ki;
        HardwareInput hi;
    };
};

inline constexpr std::uint32_t INPUT_TYPE_KEYBOARD = 1;
inline constexpr std::uint32_t KEYBOARD_EVENT_KEYUP = 0x0002;
// `wScan` carries a UTF-16 code unit instead of a scan code.
inline constexpr std::uint32_t KEYBOARD_EVENT_UNICODE = 0x0004;

static_assert(offsetof(KeyboardInput, dwExtraInfo) == 2 * sizeof(UlongPtr));
static_assert(sizeof(HardwareInput) == 8);
static_assert(sizeof(Input) == sizeof(UlongPtr) + sizeof(MouseInput), "type is padded to the union's alignment");
static_assert(sizeof(void*) != 8 || (sizeof(Input) == 40 && offsetof(Input, ki) == 8 && sizeof(KeyboardInput) == 24
                                        && sizeof(MouseInput) == 32),
    "the 64-bit layout");

// SendInput: inserts the records in order; answers how many were inserted.
std::uint32_t send_input(std::span<const Input> records);

// GetAsyncKeyState for a virtual key: KEY_STATE_DOWN while the key is down, and
// KEY_STATE_PRESSED_SINCE_LAST_QUERY when it was pressed since the previous query, which this one
// clears.
[[nodiscard]] std::uint16_t async_key_state(int virtualKey);

} // namespace korvane::platform
