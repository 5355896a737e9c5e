#include "x11_desktop.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace korvane::testing {

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb allocates replies with malloc, so they must go back through free, not delete. A null reply
// may be wrapped too, as unique_ptr runs no deleter on null.
template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

bool X11Desktop::connected() const
{
    return m_display.connected();
}

std::uint32_t X11Desktop::atom(const char* name)
{
    // The 0 is only_if_exists: a name the server has not met is interned on the spot, so a result
    // of 0 means the request failed.
    const auto reply = owned(xcb_intern_atom_reply(m_display.connection(),
        xcb_intern_atom(m_display.connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
}

std::vector<std::uint32_t> X11Desktop::windows_titled(const std::string& title)
{
    const std::uint32_t netWmName = atom("_NET_WM_NAME");
    const std::uint32_t utf8String = atom("UTF8_STRING");
    std::vector<std::uint32_t> found;
    const auto tree = owned(xcb_query_tree_reply(m_display.connection(), xcb_query_tree(m_display.connection(), m_display.root()), nullptr));
    if (!tree)
        return found;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int index = 0; index < count; ++index) {
        const xcb_window_t window = children[index];
        const auto attributes = owned(xcb_get_window_attributes_reply(m_display.connection(),
            xcb_get_window_attributes(m_display.connection(), window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const auto name = owned(xcb_get_property_reply(m_display.connection(),
            xcb_get_property(m_display.connection(), 0, window, netWmName, utf8String, 0, 1024), nullptr));
        if (!name)
            continue;
        const std::string text(static_cast<const char*>(xcb_get_property_value(name.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
        if (text == title)
            found.push_back(window);
    }
    return found;
}

std::optional<X11Window> X11Desktop::find_window(const std::string& title)
{
    const std::vector<std::uint32_t> titled = windows_titled(title);
    if (titled.empty())
        return std::nullopt;
    const std::uint32_t window = titled.front();
    const std::uint32_t netWmIcon = atom("_NET_WM_ICON");
    X11Window found;
    found.id = window;
    const auto geometry = owned(xcb_get_geometry_reply(m_display.connection(), xcb_get_geometry(m_display.connection(), window), nullptr));
    if (geometry) {
        found.width = geometry->width;
        found.height = geometry->height;
    }
    // WM_SIZE_HINTS: flags, four obsolete fields, then the minimum size (flag PMinSize, 1 << 4).
    const auto hints = owned(xcb_get_property_reply(m_display.connection(),
        xcb_get_property(m_display.connection(), 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr));
    if (hints && xcb_get_property_value_length(hints.get()) >= 7 * 4) {
        const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
        if ((words[0] & (1U << 4)) != 0) {
            found.min_width = static_cast<int>(words[5]);
            found.min_height = static_cast<int>(words[6]);
        }
    }
    const auto icon = owned(xcb_get_property_reply(m_display.connection(),
        xcb_get_property(m_display.connection(), 0, window, netWmIcon, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr));
    if (icon)
        found.icon_words = static_cast<std::size_t>(xcb_get_property_value_length(icon.get())) / 4;
    return found;
}

std::optional<X11Window> X11Desktop::wait_for_window(const std::string& title, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (connected()) {
        // Searching comes before the deadline check, so a timeout of zero still makes one attempt.
        if (auto window = find_window(title))
            return window;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

void X11Desktop::request_close(std::uint32_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    xcb_send_event(m_display.connection(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // No reply is awaited here, so without the flush the message could stay in xcb's output
    // buffer.
    xcb_flush(m_display.connection());
}

void X11Desktop::move_pointer_into(std::uint32_t window, int x, int y)
{
    xcb_warp_pointer(m_display.connection(), XCB_NONE, window, 0, 0, 0, 0, static_cast<std::int16_t>(x),
        static_cast<std::int16_t>(y));
    // A round trip: the answer comes after the move and its events.
    static_cast<void>(owned(xcb_query_pointer_reply(m_display.connection(),
        xcb_query_pointer(m_display.connection(), m_display.root()), nullptr)));
}

std::uint32_t X11Desktop::focused_window()
{
    const auto focus = owned(xcb_get_input_focus_reply(m_display.connection(), xcb_get_input_focus(m_display.connection()), nullptr));
    return focus ? focus->focus : 0;
}

} // namespace korvane::testing
