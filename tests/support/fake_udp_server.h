#pragma once

// A server on 127.0.0.1 for one exchange: in a thread of its own it waits for one datagram, keeps
// it and answers with the given bytes, from its own port, from another one, or from its own port
// of another loopback address (127.0.0.2), or keeps silent. It
// gives up by itself after a few seconds, so a test that never sends still ends.

#include "integration/platform/udp_socket.h"

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace korvane::testing {

class FakeUdpServer {
public:
    enum class ReplyFrom { ServerPort, OtherPort, OtherAddressSamePort };

    // `port` 0 takes a free one; a given port lets a later server stand in for an earlier one.
    explicit FakeUdpServer(std::optional<std::vector<std::uint8_t>> reply, ReplyFrom from = ReplyFrom::ServerPort,
        std::uint16_t port = 0);
    ~FakeUdpServer();
    FakeUdpServer(const FakeUdpServer&) = delete;
    FakeUdpServer& operator=(const FakeUdpServer&) = delete;

    [[nodiscard]] std::uint16_t port() const { return m_endpoint.port; }

    // Waits until the exchange is over; the datagram that came, if any.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> received();
    // Waits until the exchange is over; whether the reply was sent.
    [[nodiscard]] bool replied();

private:
    void serve(platform::UdpSocket socket, std::optional<std::vector<std::uint8_t>> reply, ReplyFrom from);

    platform::Ipv4Endpoint m_endpoint;
    std::optional<std::vector<std::uint8_t>> m_received;
    bool m_replied = false;
    std::thread m_thread;
};

} // namespace korvane::testing
