#pragma once

// IPv4 UDP datagrams and host-name resolution, for the server query and the tests' fake servers.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

namespace korvane::platform {

struct Ipv4Address {
    // In written order: 127.0.0.1 is {127, 0, 0, 1}.
    std::array<std::uint8_t, 4> octets{};

    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

inline constexpr Ipv4Address IPV4_LOOPBACK{{127, 0, 0, 1}};

struct Ipv4Endpoint {
    Ipv4Address address;
    std::uint16_t port = 0;

    friend bool operator==(const Ipv4Endpoint&, const Ipv4Endpoint&) = default;
};

// The first IPv4 address the system resolver gives for `host`; a dotted address stands for itself.
// Nullopt when the name has no IPv4 address (an IPv6-only name included). Blocks; no time-out.
[[nodiscard]] std::optional<Ipv4Address> resolve_ipv4(std::string_view host);

struct ReceivedDatagram {
    // Empty on success; std::errc::timed_out when nothing came within the time-out,
    // std::errc::message_size when the datagram was longer than the buffer (it is then lost).
    std::error_code error;
    std::size_t size = 0;
    Ipv4Endpoint sender;
};

// An IPv4 UDP socket, closed when the object goes. Sending and receiving each give up after the
// time-out fixed when it is opened.
class UdpSocket {
public:
    // Nullopt when the system refuses a socket or the time-out is not positive: the systems read
    // a zero time-out as "wait for ever", which a caller asking for none never means. A time-out
    // finer than the system counts is rounded up to its unit (a millisecond on Windows).
    [[nodiscard]] static std::optional<UdpSocket> open(std::chrono::microseconds timeout);

    ~UdpSocket() { close(); }
    UdpSocket(UdpSocket&& other) noexcept : m_handle(std::exchange(other.m_handle, NO_SOCKET)) {}
    UdpSocket& operator=(UdpSocket&& other) noexcept
    {
        if (this != &other) {
            close();
            m_handle = std::exchange(other.m_handle, NO_SOCKET);
        }
        return *this;
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Takes a local address and port; port 0 lets the system choose a free one.
    [[nodiscard]] std::error_code bind(const Ipv4Endpoint& local);
    // Where the socket is bound (after bind, or after its first send); nullopt when it is not.
    [[nodiscard]] std::optional<Ipv4Endpoint> local_endpoint() const;

    [[nodiscard]] std::error_code send_to(const Ipv4Endpoint& to, std::span<const std::uint8_t> datagram);
    // Waits for one datagram from anyone and reports its sender.
    [[nodiscard]] ReceivedDatagram receive_from(std::span<std::uint8_t> buffer);

private:
    // The backend's socket handle; -1 stands for none on both systems.
    static constexpr std::intptr_t NO_SOCKET = -1;
    explicit UdpSocket(std::intptr_t handle) : m_handle(handle) {}
    void close();

    std::intptr_t m_handle = NO_SOCKET;
};

} // namespace korvane::platform
