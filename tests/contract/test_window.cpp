#include "test_window.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "integration/platform/standin/window_control.h"
#endif

namespace korvane::testing {

#ifdef _WIN32

namespace {

const wchar_t* window_class()
{
    // The static runs its initializer once, so the class is registered before the first window and
    // later windows reuse the name.
    static const wchar_t* const name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KorvaneContractWindow";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

HWND to_hwnd(platform::WindowHandle handle)
{
    return reinterpret_cast<HWND>(handle);
}

} // namespace

TestWindow::TestWindow()
    : m_handle(reinterpret_cast<platform::WindowHandle>(CreateWindowExW(0, window_class(), L"contract",
          WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)))
{
}

TestWindow::~TestWindow()
{
    destroy();
}

bool TestWindow::isMinimized() const
{
    return IsIconic(to_hwnd(m_handle)) != FALSE;
}

void TestWindow::destroy()
{
    if (m_alive && m_handle)
        DestroyWindow(to_hwnd(m_handle));
    m_alive = false;
}

std::vector<TakenMessage> TestWindow::takePostedMessages()
{
    std::vector<TakenMessage> taken;
    MSG message{};
    // The range keeps to key-down, key-up and character messages and leaves others queued.
    // PeekMessageW sees only windows of the calling thread, so call this on the thread that made
    // the window.
    while (PeekMessageW(&message, to_hwnd(m_handle), WM_KEYDOWN, WM_CHAR, PM_REMOVE))
        taken.push_back({message.message, message.wParam, message.lParam});
    return taken;
}

#else

TestWindow::TestWindow() : m_handle(platform::standin::create_window(platform::current_process_id())) {}

TestWindow::~TestWindow()
{
    destroy();
}

bool TestWindow::isMinimized() const
{
    return platform::standin::is_minimized(m_handle);
}

void TestWindow::destroy()
{
    if (m_alive)
        platform::standin::destroy_window(m_handle);
    m_alive = false;
}

std::vector<TakenMessage> TestWindow::takePostedMessages()
{
    std::vector<TakenMessage> taken;
    const std::vector<platform::standin::PostedMessage>& posted = platform::standin::posted_messages();
    // The record holds messages for other windows too, and nothing is removed from it. m_taken
    // passes every entry, matching or not: with 5 entries and m_taken at 3, only entries 3 and 4
    // are looked at.
    for (; m_taken < posted.size(); ++m_taken) {
        if (posted[m_taken].window == m_handle)
            taken.push_back({posted[m_taken].message, posted[m_taken].wParam, posted[m_taken].lParam});
    }
    return taken;
}

#endif

} // namespace korvane::testing
