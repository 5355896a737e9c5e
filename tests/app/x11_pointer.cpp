#include "x11_pointer.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdint>
#include <cstdlib>

namespace korvane::testing {

X11Pointer::X11Pointer()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection) != 0)
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_root = screens.data->root;
    xcb_test_get_version_reply_t* version = xcb_test_get_version_reply(m_connection,
        xcb_test_get_version(m_connection, 2, 2), nullptr);
    m_hasTest = version != nullptr;
    std::free(version);
}

X11Pointer::~X11Pointer()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11Pointer::connected() const
{
    return m_connection && xcb_connection_has_error(m_connection) == 0 && m_root != 0 && m_hasTest;
}

void X11Pointer::fake(int type, int detail, int x, int y)
{
    xcb_test_fake_input(m_connection, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(detail),
        XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? m_root : XCB_NONE, static_cast<std::int16_t>(x),
        static_cast<std::int16_t>(y), 0);
    xcb_flush(m_connection);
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
