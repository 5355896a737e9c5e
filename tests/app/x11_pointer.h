#pragma once

// The mouse of an X display, moved and pressed through the XTEST extension: the X server makes of
// it what a real mouse gives, so a program on that display meets a real drag.

#include "x11_display.h"

namespace korvane::testing {

class X11Pointer {
public:
    // Connects to $DISPLAY; connected() tells whether that worked and the server has XTEST.
    X11Pointer();
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;

    [[nodiscard]] bool connected() const;
    // Screen coordinates, as QWidget::mapToGlobal gives them on a display without a window manager.
    void move_to(int x, int y);
    void press_left();
    void release_left();

private:
    void fake(int type, int detail, int x = 0, int y = 0);

    X11Display m_display;
    bool m_hasTest = false;
};

} // namespace korvane::testing
