#include "integration/platform/udp_socket.h"

#include "integration/platform/ipv4_addresses.h"
#include "integration/platform/windows_error.h"

#include <algorithm>
#include <limits>

namespace korvane::platform {

namespace {

// Winsock is started once per process, on first use, and stopped when the process ends.
class WinsockSession {
public:
    WinsockSession()
    {
        WSADATA data{};
        m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession()
    {
        if (m_started)
            WSACleanup();
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;

    [[nodiscard]] bool started() const { return m_started; }

private:
    bool m_started = false;
};

bool winsock_started()
{
    static const WinsockSession session;
    return session.started();
}

SOCKET socket_of(std::intptr_t handle)
{
    return static_cast<SOCKET>(handle);
}

std::error_code last_socket_error()
{
    return windows_error(static_cast<std::uint32_t>(WSAGetLastError()));
}

// Winsock counts socket time-outs in whole milliseconds.
DWORD to_milliseconds(std::chrono::microseconds timeout)
{
    const auto rounded = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    constexpr auto LONGEST = static_cast<std::chrono::milliseconds::rep>(std::numeric_limits<DWORD>::max() - 1);
    return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(rounded, 1, LONGEST));
}

} // namespace

std::optional<Ipv4Address> resolve_ipv4(std::string_view host)
{
    if (!winsock_started())
        return std::nullopt;
    return detail::first_ipv4_address(host);
}

std::optional<UdpSocket> UdpSocket::open(std::chrono::microseconds timeout)
{
    if (timeout <= std::chrono::microseconds::zero() || !winsock_started())
        return std::nullopt;
    const SOCKET handle = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (handle == INVALID_SOCKET)
        return std::nullopt;
    UdpSocket socket(static_cast<std::intptr_t>(handle));
    const DWORD limit = to_milliseconds(timeout);
    const char* value = reinterpret_cast<const char*>(&limit);
    if (::setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, value, sizeof limit) != 0
        || ::setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, value, sizeof limit) != 0)
        return std::nullopt;
    return socket;
}

void UdpSocket::close()
{
    if (m_handle != NO_SOCKET)
        ::closesocket(socket_of(m_handle)); // a failed close leaves nothing to do
    m_handle = NO_SOCKET;
}

std::error_code UdpSocket::bind(const Ipv4Endpoint& local)
{
    const sockaddr_in address = detail::to_sockaddr(local);
    if (::bind(socket_of(m_handle), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return last_socket_error();
    return {};
}

std::optional<Ipv4Endpoint> UdpSocket::local_endpoint() const
{
    sockaddr_in address{};
    int length = sizeof address;
    if (::getsockname(socket_of(m_handle), reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET || address.sin_port == 0)
        return std::nullopt;
    return detail::from_sockaddr(address);
}

std::error_code UdpSocket::send_to(const Ipv4Endpoint& to, std::span<const std::uint8_t> datagram)
{
    if (datagram.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::make_error_code(std::errc::message_size);
    const sockaddr_in address = detail::to_sockaddr(to);
    const int sent = ::sendto(socket_of(m_handle), reinterpret_cast<const char*>(datagram.data()),
        static_cast<int>(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent != SOCKET_ERROR)
        return {};
    if (WSAGetLastError() == WSAETIMEDOUT)
        return std::make_error_code(std::errc::timed_out);
    return last_socket_error();
}

ReceivedDatagram UdpSocket::receive_from(std::span<std::uint8_t> buffer)
{
    ReceivedDatagram received;
    const int capacity = static_cast<int>(std::min<std::size_t>(buffer.size(), std::numeric_limits<int>::max()));
    sockaddr_in address{};
    int length = sizeof address;
    const int size = ::recvfrom(socket_of(m_handle), reinterpret_cast<char*>(buffer.data()), capacity, 0,
        reinterpret_cast<sockaddr*>(&address), &length);
    if (size == SOCKET_ERROR) {
        switch (WSAGetLastError()) {
        case WSAETIMEDOUT:
            received.error = std::make_error_code(std::errc::timed_out);
            break;
        case WSAEMSGSIZE:
            received.error = std::make_error_code(std::errc::message_size);
            break;
        default:
            received.error = last_socket_error();
            break;
        }
        return received;
    }
    received.size = static_cast<std::size_t>(size);
    received.sender = detail::from_sockaddr(address);
    return received;
}

} // namespace korvane::platform
