#pragma once

// A visible top-level window of this process, made the way the backend makes windows: through the
// Windows API on Windows, through the stand-in's control elsewhere. It lets one contract source
// show what the window services do with a live and a destroyed window.

#include "integration/platform/window_services.h"

#include <cstdint>
#include <vector>

namespace korvane::testing {

struct TakenMessage {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const TakenMessage&) const = default;
};

class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    [[nodiscard]] platform::WindowHandle handle() const { return m_handle; }
    [[nodiscard]] bool isMinimized() const;
    void destroy();

    // The keyboard messages posted to the window since the last call, in order.
    [[nodiscard]] std::vector<TakenMessage> takePostedMessages();

private:
    platform::WindowHandle m_handle = 0;
    bool m_alive = true;
    std::size_t m_taken = 0;
};

} // namespace korvane::testing
