/*
 * Carries IPv4 datagrams over POSIX sockets. A socket gets its one time-out for both directions
 * when it is opened; binding it, or a first send, gives it a local port, and each send or receive
 * then blocks for a limited time. Failures are read from errno straight after the failing call and
 * handed back as error codes, an expired time-out as timed_out.
 */
#include "integration/platform/udp_socket.h"

#include "integration/platform/ipv4_addresses.h"

#include <cerrno>
#include <sys/time.h>
#include <unistd.h>

// The stand-in desktop's network is the host's real one: tests talk to fake servers on 127.0.0.1.

namespace korvane::platform {

namespace {

// The handle is kept wider than a descriptor needs; the value came from an int, so narrowing it
// loses nothing.
int fd_of(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

// Call this before anything else that could overwrite errno.
std::error_code last_error()
{
    return {errno, std::generic_category()};
}

// Splits the time-out because tv_usec must stay below one million: 2'500'000 microseconds become 2
// s and 500'000 us.
timeval to_timeval(std::chrono::microseconds timeout)
{
    constexpr std::chrono::microseconds::rep PER_SECOND = 1'000'000;
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / PER_SECOND);
    value.tv_usec = static_cast<suseconds_t>(timeout.count() % PER_SECOND);
    return value;
}

} // namespace

std::optional<Ipv4Address> resolve_ipv4(std::string_view host)
{
    return detail::first_ipv4_address(host);
}

std::optional<UdpSocket> UdpSocket::open(std::chrono::microseconds timeout)
{
    if (timeout <= std::chrono::microseconds::zero())
        return std::nullopt;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    // Owned from here on, so the failure return below closes the descriptor too.
    UdpSocket socket(fd);
    const timeval limit = to_timeval(timeout);
    // Both limits must hold: without one, that direction could block for ever.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0
        || ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0)
        return std::nullopt;
    return socket;
}

void UdpSocket::close()
{
    if (m_handle != NO_SOCKET)
        ::close(fd_of(m_handle)); // a failed close leaves nothing to do
    // Forgetting the number keeps a second close from hitting a descriptor the system has since
    // given to someone else.
    m_handle = NO_SOCKET;
}

std::error_code UdpSocket::bind(const Ipv4Endpoint& local)
{
    const sockaddr_in address = detail::to_sockaddr(local);
    if (::bind(fd_of(m_handle), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return last_error();
    return {};
}

std::optional<Ipv4Endpoint> UdpSocket::local_endpoint() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // An unbound socket also answers successfully, but with port 0, so port 0 is read as "not
    // bound".
    if (::getsockname(fd_of(m_handle), reinterpret_cast<sockaddr*>(&address), &length) != 0
        || address.sin_family != AF_INET || address.sin_port == 0)
        return std::nullopt;
    return detail::from_sockaddr(address);
}

std::error_code UdpSocket::send_to(const Ipv4Endpoint& to, std::span<const std::uint8_t> datagram)
{
    const sockaddr_in address = detail::to_sockaddr(to);
    for (;;) {
        const ssize_t sent = ::sendto(fd_of(m_handle), datagram.data(), datagram.size(), 0,
            reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // A datagram goes out whole or not at all, so the count needs no check; an empty datagram
        // gives 0 and is a success.
        if (sent >= 0)
            return {};
        if (errno == EINTR)
            continue;
        // An expired SO_SNDTIMEO shows up as one of these codes, not as ETIMEDOUT.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return std::make_error_code(std::errc::timed_out);
        return last_error();
    }
}

ReceivedDatagram UdpSocket::receive_from(std::span<std::uint8_t> buffer)
{
    sockaddr_in address{};
    iovec part{buffer.data(), buffer.size()};
    // recvmsg reports in msg_flags whether the datagram was cut. A 600-byte datagram in a 512-byte
    // buffer returns 512, which the size alone could not tell from a full fit.
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &part;
    message.msg_iovlen = 1;

    ReceivedDatagram received;
    ssize_t size = -1;
    do {
        size = ::recvmsg(fd_of(m_handle), &message, 0);
    } while (size < 0 && errno == EINTR);
    if (size < 0) {
        const bool timedOut = errno == EAGAIN || errno == EWOULDBLOCK;
        received.error = timedOut ? std::make_error_code(std::errc::timed_out) : last_error();
        return received;
    }
    // POSIX cuts an oversized datagram silently; Windows refuses it. Both count as refused here.
    if (message.msg_flags & MSG_TRUNC) {
        received.error = std::make_error_code(std::errc::message_size);
        return received;
    }
    // Size 0 is a valid empty datagram, not an end of stream; the sender is filled in all the
    // same.
    received.size = static_cast<std::size_t>(size);
    received.sender = detail::from_sockaddr(address);
    return received;
}

} // namespace korvane::platform
