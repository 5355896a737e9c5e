/*
 * Simulates the window services in memory, on one shared table. The service functions act on it as
 * the program calls them; the functions in the standin namespace arrange windows for a test and
 * read back what was recorded. Services fetch the table through counted_table, the test's controls
 * fetch it directly, so the call count leaves the test's own calls out. The window in front is
 * kept as either 0 or a live window that is visible and not minimised.
 */
#include "integration/platform/window_services.h"

#include "integration/platform/standin/desktop.h"

namespace korvane::platform {

namespace {

// Each fetch counts as one service call, so a service must fetch the table this way exactly once.
standin::detail::WindowTable& counted_table()
{
    standin::detail::WindowTable& table = standin::detail::window_table();
    ++table.serviceCalls;
    return table;
}

constexpr int SHOW_COMMAND_HIDE = 0;

} // namespace

WindowHandle foreground_window()
{
    const WindowHandle foreground = counted_table().foreground;
    // Copied first: the action may replace itself. The caller still gets the window read before it.
    if (const std::function<void()> action = standin::detail::window_table().afterForegroundQuery)
        action();
    return foreground;
}

bool allow_foreground_handover()
{
    ++counted_table().foregroundHandovers;
    return true;
}

bool is_window(WindowHandle window)
{
    return counted_table().windows.contains(window);
}

// An unknown or destroyed window has owner 0.
ProcessId window_owner_process(WindowHandle window)
{
    const standin::detail::WindowTable& table = counted_table();
    const auto found = table.windows.find(window);
    return found == table.windows.end() ? 0 : found->second.owner;
}

// The result is the earlier visibility, not success: hiding a visible window gives true, hiding it
// again gives false. An unknown window also gives false, but leaves no record.
bool show_window(WindowHandle window, int command)
{
    standin::detail::WindowTable& table = counted_table();
    const auto found = table.windows.find(window);
    if (found == table.windows.end())
        return false;
    table.shown.push_back({window, command});
    standin::detail::SimulatedWindow& shown = found->second;
    const bool wasVisible = shown.visible;
    // Any command but hide makes the window visible, and any but minimise clears the minimised
    // state. Showing a window does not bring it to the front.
    shown.visible = command != SHOW_COMMAND_HIDE;
    shown.minimized = command == SHOW_COMMAND_MINIMIZE;
    // Windows hands the activation on when the window in front is minimised or hidden; here
    // nothing takes its place.
    if (!shown.visible || shown.minimized) {
        if (table.foreground == window)
            table.foreground = 0;
    }
    return wasVisible;
}

bool post_message(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    standin::detail::WindowTable& table = counted_table();
    // Only messages to live windows are recorded, so a refused post leaves no trace in the list.
    if (!table.windows.contains(window))
        return false;
    table.posted.push_back({window, message, wParam, lParam});
    return true;
}

namespace standin {

WindowHandle create_window(ProcessId owner)
{
    detail::WindowTable& table = detail::window_table();
    // Handles of real windows are even, non-zero and never handed out twice here.
    table.lastHandle += 0x10;
    table.windows.emplace(table.lastHandle, detail::SimulatedWindow{owner});
    return table.lastHandle;
}

void destroy_window(WindowHandle window)
{
    detail::WindowTable& table = detail::window_table();
    // Erasing an unknown handle does nothing, so a window may be destroyed twice.
    table.windows.erase(window);
    if (table.foreground == window)
        table.foreground = 0;
}

void set_foreground_window(WindowHandle window)
{
    detail::WindowTable& table = detail::window_table();
    const auto found = table.windows.find(window);
    // Any handle without a live window, 0 included, leaves nothing in front.
    if (found == table.windows.end()) {
        table.foreground = 0;
        return;
    }
    // A hidden or minimised window is restored first, since the window in front must be neither.
    found->second.visible = true;
    found->second.minimized = false;
    table.foreground = window;
}

bool is_minimized(WindowHandle window)
{
    const detail::WindowTable& table = detail::window_table();
    const auto found = table.windows.find(window);
    return found != table.windows.end() && found->second.minimized;
}

void run_after_foreground_query(std::function<void()> action)
{
    detail::window_table().afterForegroundQuery = std::move(action);
}

// This refers to the live list: later posts extend it and a reset empties it, so copy it to
// compare before and after.
const std::vector<PostedMessage>& posted_messages()
{
    return detail::window_table().posted;
}

const std::vector<ShowWindowCall>& show_window_calls()
{
    return detail::window_table().shown;
}

int foreground_handovers()
{
    return detail::window_table().foregroundHandovers;
}

int window_service_calls()
{
    return detail::window_table().serviceCalls;
}

void reset_windows()
{
    // Handles go on rising, so a handle from before the reset never names a new window.
    const WindowHandle lastHandle = detail::window_table().lastHandle;
    // The fresh table also drops the counters and the action set for foreground queries.
    detail::window_table() = detail::WindowTable{};
    detail::window_table().lastHandle = lastHandle;
}

} // namespace standin

} // namespace korvane::platform
