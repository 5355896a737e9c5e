#pragma once

// One connection to the X display named by $DISPLAY and the root window of its screen, shared by the
// helpers that ask the X server what a user sees or act as the user's mouse.

#include <cstdint>

struct xcb_connection_t;

namespace korvane::testing {

class X11Display {
public:
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Whether the connection stands and the screen's root window was found.
    [[nodiscard]] bool connected() const;
    [[nodiscard]] xcb_connection_t* connection() const { return m_connection; }
    [[nodiscard]] std::uint32_t root() const { return m_root; }

private:
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
};

} // namespace korvane::testing
