#include "integration/platform/window_services.h"

#include <windows.h>

namespace korvane::platform {

static_assert(WINDOW_MESSAGE_KEYDOWN == WM_KEYDOWN && WINDOW_MESSAGE_KEYUP == WM_KEYUP && WINDOW_MESSAGE_CHAR == WM_CHAR);
static_assert(SHOW_COMMAND_MINIMIZE == SW_MINIMIZE);
static_assert(sizeof(WindowHandle) == sizeof(HWND));

namespace {

HWND to_hwnd(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

WindowHandle foreground_window()
{
    return reinterpret_cast<WindowHandle>(GetForegroundWindow());
}

bool is_window(WindowHandle window)
{
    return window != 0 && IsWindow(to_hwnd(window));
}

ProcessId window_owner_process(WindowHandle window)
{
    if (window == 0)
        return 0;
    DWORD owner = 0;
    if (GetWindowThreadProcessId(to_hwnd(window), &owner) == 0)
        return 0;
    return owner;
}

bool show_window(WindowHandle window, int command)
{
    if (window == 0)
        return false;
    return ShowWindow(to_hwnd(window), command) != FALSE;
}

bool allow_foreground_handover()
{
    return AllowSetForegroundWindow(ASFW_ANY) != FALSE;
}

bool post_message(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (window == 0)
        return false;
    return PostMessageW(to_hwnd(window), message, wParam, lParam) != FALSE;
}

} // namespace korvane::platform
