#include "x11_display.h"

#include <xcb/xcb.h>

namespace korvane::testing {

X11Display::X11Display()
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
}

X11Display::~X11Display()
{
    // xcb_connect hands back a connection object even when it fails; it is freed the same way.
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11Display::connected() const
{
    return m_connection && xcb_connection_has_error(m_connection) == 0 && m_root != 0;
}

} // namespace korvane::testing
