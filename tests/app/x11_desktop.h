#pragma once

// What a user sees of a program's window on an X display, asked of the X server itself, and the
// close button's message: the window manager's WM_DELETE_WINDOW, which the display has none to send.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "x11_display.h"

namespace korvane::testing {

struct X11Window {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    // From WM_NORMAL_HINTS; 0 when the window sets none.
    int min_width = 0;
    int min_height = 0;
    // 32-bit words of _NET_WM_ICON (width, height, pixels, per size); 0 without an icon.
    std::size_t icon_words = 0;
};

class X11Desktop {
public:
    // Connects to $DISPLAY; connected() tells whether that worked.
    X11Desktop() = default;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    [[nodiscard]] bool connected() const;
    // The first mapped top-level window whose _NET_WM_NAME is `title`, polled until `timeout`.
    [[nodiscard]] std::optional<X11Window> wait_for_window(const std::string& title, std::chrono::milliseconds timeout);
    // Every mapped top-level window whose _NET_WM_NAME is `title`, now.
    [[nodiscard]] std::vector<std::uint32_t> windows_titled(const std::string& title);
    // What the window manager sends when the user clicks the close button.
    void request_close(std::uint32_t window);
    // Moves the pointer to (x, y) inside `window`, as the user's mouse would get there, once the
    // server has done it: the window's program is sent its crossing event.
    void move_pointer_into(std::uint32_t window, int x, int y);
    // The window that has the keyboard focus; 0 for none.
    [[nodiscard]] std::uint32_t focused_window();

private:
    [[nodiscard]] std::optional<X11Window> find_window(const std::string& title);
    [[nodiscard]] std::uint32_t atom(const char* name);

    X11Display m_display;
};

} // namespace korvane::testing
