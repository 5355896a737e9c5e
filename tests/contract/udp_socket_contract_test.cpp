/*
 * Checks name resolution and UDP sockets over the loopback address. A server socket is bound to a
 * port the system picks, its endpoint is read back, and a client sends there without binding
 * first. Receives fill a buffer owned by the caller and report the size, the sender and any error
 * in a ReceivedDatagram. Every socket has a receive time-out, so a lost datagram fails a test
 * instead of hanging it.
 */
#include "integration/platform/udp_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane::platform {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Throws when no socket opens, because ASSERT macros need a function returning void; GoogleTest
// reports the exception as a failure.
UdpSocket open_socket(std::chrono::microseconds timeout = 5s)
{
    std::optional<UdpSocket> socket = UdpSocket::open(timeout);
    if (!socket)
        throw std::runtime_error("no UDP socket");
    return std::move(*socket);
}

// Port 0 asks the system for a free port, so tests do not compete for a fixed one. Callers learn
// the port from local_endpoint.
UdpSocket loopback_server(std::chrono::microseconds timeout = 5s)
{
    UdpSocket socket = open_socket(timeout);
    if (socket.bind({IPV4_LOOPBACK, 0}))
        throw std::runtime_error("cannot bind 127.0.0.1");
    return socket;
}

// Copies only the bytes that arrived, as the buffer keeps its full length. datagram.size must not
// exceed the buffer's size.
Bytes received_bytes(const std::vector<std::uint8_t>& buffer, const ReceivedDatagram& datagram)
{
    return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(datagram.size)};
}

struct ResolveCase {
    std::string host;
    std::optional<Ipv4Address> address;
};

TEST(UdpSocketContract, ResolvesToTheFirstIpv4AddressWithoutTheNetwork)
{
    // A label longer than DNS allows fails inside the resolver, so no query leaves the machine.
    const std::string unencodable = std::string(64, 'a') + ".invalid";
    // A DNS label holds at most 63 bytes, so 64 letters are one too many. The last host gives its
    // length, 9 + 1 + 8 = 18, so that the text after the NUL is part of it.
    const ResolveCase cases[] = {
        {"127.0.0.1", IPV4_LOOPBACK},
        {"10.20.30.40", Ipv4Address{{10, 20, 30, 40}}},
        {"localhost", IPV4_LOOPBACK},
        {"::1", std::nullopt}, // an address of IPv6 only
        {unencodable, std::nullopt},
        {std::string("localhost\0.example", 18), std::nullopt}, // never cut short at the NUL
    };
    for (const ResolveCase& c : cases)
        EXPECT_EQ(resolve_ipv4(c.host), c.address) << c.host;
}

TEST(UdpSocketContract, DatagramsGoBothWaysAndEachSideSeesTheOther)
{
    UdpSocket server = loopback_server();
    const std::optional<Ipv4Endpoint> serverEndpoint = server.local_endpoint();
    ASSERT_TRUE(serverEndpoint);
    EXPECT_EQ(serverEndpoint->address, IPV4_LOOPBACK);
    EXPECT_NE(serverEndpoint->port, 0);

    UdpSocket client = open_socket();
    EXPECT_FALSE(client.local_endpoint()) << "not bound before its first send";
    // The zero and 0xFF bytes show that the payload travels as raw bytes, not as text that ends at
    // a NUL.
    const Bytes request{'S', 'A', 'M', 'P', 0, 0xFF};
    ASSERT_FALSE(client.send_to(*serverEndpoint, request));
    const std::optional<Ipv4Endpoint> clientEndpoint = client.local_endpoint();
    ASSERT_TRUE(clientEndpoint) << "a send binds the socket";

    std::vector<std::uint8_t> buffer(64);
    const ReceivedDatagram atServer = server.receive_from(buffer);
    ASSERT_FALSE(atServer.error) << atServer.error.message();
    EXPECT_EQ(received_bytes(buffer, atServer), request);
    EXPECT_EQ(atServer.sender.address, IPV4_LOOPBACK);
    // Only the port is compared with the client's own endpoint, because the send bound the client
    // without choosing a particular local address.
    EXPECT_EQ(atServer.sender.port, clientEndpoint->port);

    const Bytes reply{1, 2, 3};
    ASSERT_FALSE(server.send_to(atServer.sender, reply));
    // The buffer still holds the 6 request bytes; the reported size of 3 keeps the old tail out of
    // the comparison.
    const ReceivedDatagram atClient = client.receive_from(buffer);
    ASSERT_FALSE(atClient.error) << atClient.error.message();
    EXPECT_EQ(received_bytes(buffer, atClient), reply);
    EXPECT_EQ(atClient.sender, *serverEndpoint);
}

TEST(UdpSocketContract, AReceiveGivesUpAfterAboutTheTimeOut)
{
    UdpSocket silent = loopback_server(300ms);
    std::vector<std::uint8_t> buffer(16);
    const auto start = std::chrono::steady_clock::now();
    const ReceivedDatagram datagram = silent.receive_from(buffer);
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(datagram.error, std::errc::timed_out) << datagram.error.message();
    // The lower limit leaves 100ms for timers that fire early, and the wide upper one allows for a
    // busy machine.
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 10s);
}

TEST(UdpSocketContract, ADatagramLongerThanTheBufferIsRefusedAndTheNextOneArrivesWhole)
{
    UdpSocket server = loopback_server();
    const Ipv4Endpoint serverEndpoint = server.local_endpoint().value();
    UdpSocket client = open_socket();
    // 17 bytes are one too many for the buffer of 16, and the second datagram fits exactly. Both
    // are queued before the first receive, so the refused one must be used up, not left to block
    // the next.
    ASSERT_FALSE(client.send_to(serverEndpoint, Bytes(17, 'x')));
    ASSERT_FALSE(client.send_to(serverEndpoint, Bytes(16, 'y')));

    std::vector<std::uint8_t> buffer(16);
    EXPECT_EQ(server.receive_from(buffer).error, std::errc::message_size);
    const ReceivedDatagram next = server.receive_from(buffer);
    ASSERT_FALSE(next.error) << next.error.message();
    EXPECT_EQ(received_bytes(buffer, next), Bytes(16, 'y'));
}

TEST(UdpSocketContract, OnlyAPositiveTimeOutOpensASocket)
{
    EXPECT_FALSE(UdpSocket::open(0us)) << "zero would mean waiting for ever";
    EXPECT_FALSE(UdpSocket::open(-1s));

    // The shortest time-out still gives up rather than blocking.
    UdpSocket shortest = loopback_server(1us);
    std::vector<std::uint8_t> buffer(16);
    // Cut down to whole milliseconds, 1us would become 0, the value that means waiting for ever.
    EXPECT_EQ(shortest.receive_from(buffer).error, std::errc::timed_out);
}

} // namespace
} // namespace korvane::platform
