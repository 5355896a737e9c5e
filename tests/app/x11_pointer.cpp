/*
 * Injects mouse motion and left-button events into an X server through XTEST. The constructor
 * probes for the extension once, and connected() should be asked before the other calls, which do
 * not check it themselves. All three actions go through fake(), which sends one event and flushes
 * it at once.
 */
#include "x11_pointer.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>

namespace korvane::testing {

X11Pointer::X11Pointer()
{
    if (!m_display.connected())
        return;
    // A server without XTEST yields a null reply, which free accepts.
    xcb_test_get_version_reply_t* version = xcb_test_get_version_reply(m_display.connection(),
        xcb_test_get_version(m_display.connection(), 2, 2), nullptr);
    m_hasTest = version != nullptr;
    std::free(version);
}

bool X11Pointer::connected() const
{
    return m_display.connected() && m_hasTest;
}

void X11Pointer::fake(int type, int detail, int x, int y)
{
    // Motion needs a root window to place its coordinates, and detail 0 makes them absolute;
    // button events ignore both.
    xcb_test_fake_input(m_display.connection(), static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(detail),
        XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? m_display.root() : XCB_NONE, static_cast<std::int16_t>(x),
        static_cast<std::int16_t>(y), 0);
    xcb_flush(m_display.connection());
}

void X11Pointer::move_to(int x, int y)
{
    fake(XCB_MOTION_NOTIFY, 0, x, y);
}

void X11Pointer::press_left()
{
    fake(XCB_BUTTON_PRESS, 1);
}

void X11Pointer::release_left()
{
    fake(XCB_BUTTON_RELEASE, 1);
}

} // namespace korvane::testing
