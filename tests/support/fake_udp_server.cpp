/*
 * Plays the server side of one UDP exchange: the constructor binds a socket and records its
 * endpoint, then a thread takes the socket over, waits for a datagram and may answer it. The
 * thread writes its results without a lock, so received() and replied() join it before they read
 * them.
 */
#include "support/fake_udp_server.h"

#include <chrono>
#include <stdexcept>

namespace korvane::testing {

namespace {

constexpr std::chrono::seconds GIVE_UP_AFTER{10};

// Another address of the loopback network, which every system answers on.
constexpr platform::Ipv4Address OTHER_LOOPBACK{{127, 0, 0, 2}};

std::optional<platform::UdpSocket> bound_loopback_socket(std::uint16_t port = 0,
    platform::Ipv4Address address = platform::IPV4_LOOPBACK)
{
    std::optional<platform::UdpSocket> socket = platform::UdpSocket::open(GIVE_UP_AFTER);
    // bind() yields a true value on failure, so a socket that could not take its port comes back
    // as an empty optional.
    if (socket && socket->bind({address, port}))
        socket.reset();
    return socket;
}

} // namespace

FakeUdpServer::FakeUdpServer(std::optional<std::vector<std::uint8_t>> reply, ReplyFrom from, std::uint16_t port)
{
    std::optional<platform::UdpSocket> socket = bound_loopback_socket(port);
    if (!socket || !socket->local_endpoint())
        throw std::runtime_error("the fake server cannot listen on 127.0.0.1");
    // Set before the thread starts, because serve() reads the port for a reply from the other
    // address.
    m_endpoint = *socket->local_endpoint();
    m_thread = std::thread(&FakeUdpServer::serve, this, std::move(*socket), std::move(reply), from);
}

FakeUdpServer::~FakeUdpServer()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<std::vector<std::uint8_t>> FakeUdpServer::received()
{
    // A thread can be joined once only; a later call skips this and returns the stored result.
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

bool FakeUdpServer::replied()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_replied;
}

void FakeUdpServer::serve(platform::UdpSocket socket, std::optional<std::vector<std::uint8_t>> reply, ReplyFrom from)
{
    // Large enough for any UDP datagram, whose length field ends at 65535.
    std::vector<std::uint8_t> buffer(65536);
    const platform::ReceivedDatagram datagram = socket.receive_from(buffer);
    if (datagram.error)
        return;
    m_received.emplace(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(datagram.size));
    if (!reply)
        return;
    if (from == ReplyFrom::ServerPort) {
        m_replied = !socket.send_to(datagram.sender, *reply);
        return;
    }
    const bool otherAddress = from == ReplyFrom::OtherAddressSamePort;
    if (std::optional<platform::UdpSocket> other = otherAddress ? bound_loopback_socket(m_endpoint.port, OTHER_LOOPBACK)
                                                                : bound_loopback_socket())
        m_replied = !other->send_to(datagram.sender, *reply);
}

} // namespace korvane::testing
