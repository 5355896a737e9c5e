#pragma once

// The SA:MP information query: one UDP request, one reply with the player count and limit.

#include "integration/core/server_address.h"
#include "integration/platform/udp_socket.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvane::integration {

inline constexpr std::chrono::duration<double> DEFAULT_QUERY_TIMEOUT{2.0};

struct ServerQueryResult {
    std::uint16_t players = 0;
    std::uint16_t maxplayers = 0;

    friend bool operator==(const ServerQueryResult&, const ServerQueryResult&) = default;
};

inline constexpr std::size_t SAMP_REQUEST_SIZE = 11;
// The reply must reach the player limit at offsets 14 and 15.
inline constexpr std::size_t SAMP_MINIMUM_REPLY_SIZE = 16;
inline constexpr std::size_t SAMP_RECEIVE_BUFFER_SIZE = 4096;

using SampRequest = std::array<std::uint8_t, SAMP_REQUEST_SIZE>;

// "SAMP", the server's four octets, the port little-endian and the opcode 'i'. Nullopt for a port
// outside 0 to 65535, which the request cannot carry.
[[nodiscard]] std::optional<SampRequest> build_samp_info_request(const platform::Ipv4Address& server, int port);

// The player count and limit of an information reply: at least 16 bytes, "SAMP" first and 'i' at
// byte 10. Bytes 4 to 9, the password flag and everything after byte 15 are not judged.
[[nodiscard]] std::optional<ServerQueryResult> parse_samp_info_reply(std::span<const std::uint8_t> reply);

// Asks the server once and waits for its answer. Nullopt on every failure: a host without an IPv4
// address, a bad port, no socket, a send that fails, silence for `timeout` (none at all when it is
// not positive), a datagram that is too long, comes from anyone but the server, or is no reply.
// Blocks for the resolution plus up to `timeout` for each of sending and receiving; keeps no state.
[[nodiscard]] std::optional<ServerQueryResult> query_samp_players(std::string_view host = DEFAULT_SERVER_HOST,
    int port = DEFAULT_SERVER_PORT, std::chrono::duration<double> timeout = DEFAULT_QUERY_TIMEOUT);

} // namespace korvane::integration
