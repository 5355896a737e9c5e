/*
 * Asks a game server for its player counts with one UDP datagram and reads them from the single
 * datagram awaited in return. Resolving the host, building the request and converting the time-out
 * come before the socket is opened, so bad input never opens one. The first step that fails ends
 * the query with an empty result, without a retry.
 */
#include "integration/core/server_query.h"

#include <algorithm>
#include <cmath>

namespace korvane::integration {

namespace {

constexpr std::array<std::uint8_t, 4> MAGIC{'S', 'A', 'M', 'P'};
constexpr std::uint8_t INFO_OPCODE = 'i';
// As in the request, 4 magic bytes, 4 octets and 2 port bytes come before the opcode.
constexpr std::size_t OPCODE_OFFSET = 10;
constexpr std::size_t PLAYERS_OFFSET = 12;
constexpr std::size_t MAXPLAYERS_OFFSET = 14;

// Low byte first: 0x2C, 0x01 gives 44 + 256 = 300. The caller must make sure that `offset + 1`
// lies inside the span.
std::uint16_t little_endian_u16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The socket time-out for a time-out in seconds; nullopt when it is not positive (or not a number).
std::optional<std::chrono::microseconds> socket_timeout(std::chrono::duration<double> timeout)
{
    const double seconds = timeout.count();
    // The negated form also catches NaN, for which every comparison is false.
    if (!(seconds > 0.0))
        return std::nullopt;
    // Far beyond any wait that matters, and still safe to convert.
    constexpr double LONGEST_SECONDS = 1e9;
    // Rounding up keeps a tiny positive wait from becoming zero: 1e-7 s is 0.1 microseconds and
    // turns into 1.
    const double micros = std::ceil(std::min(seconds, LONGEST_SECONDS) * 1e6);
    return std::chrono::microseconds(static_cast<std::chrono::microseconds::rep>(micros));
}

} // namespace

std::optional<SampRequest> build_samp_info_request(const platform::Ipv4Address& server, int port)
{
    if (port < 0 || port > 0xFFFF)
        return std::nullopt;
    SampRequest request{};
    // The parts fill the array exactly, 4 + 4 + 2 + 1 = 11 bytes; port 7777 (0x1E61) goes out as
    // 0x61, 0x1E.
    auto out = std::copy(MAGIC.begin(), MAGIC.end(), request.begin());
    out = std::copy(server.octets.begin(), server.octets.end(), out);
    *out++ = static_cast<std::uint8_t>(port & 0xFF);
    *out++ = static_cast<std::uint8_t>(port >> 8);
    *out = INFO_OPCODE;
    return request;
}

std::optional<ServerQueryResult> parse_samp_info_reply(std::span<const std::uint8_t> reply)
{
    // Has to come first, since the reads below reach byte 15 without a bounds check.
    if (reply.size() < SAMP_MINIMUM_REPLY_SIZE)
        return std::nullopt;
    if (!std::equal(MAGIC.begin(), MAGIC.end(), reply.begin()) || reply[OPCODE_OFFSET] != INFO_OPCODE)
        return std::nullopt;
    return ServerQueryResult{little_endian_u16(reply, PLAYERS_OFFSET), little_endian_u16(reply, MAXPLAYERS_OFFSET)};
}

std::optional<ServerQueryResult> query_samp_players(std::string_view host, int port,
    std::chrono::duration<double> timeout)
{
    const std::optional<platform::Ipv4Address> address = platform::resolve_ipv4(host);
    if (!address)
        return std::nullopt;
    const std::optional<SampRequest> request = build_samp_info_request(*address, port);
    if (!request)
        return std::nullopt;
    const std::optional<std::chrono::microseconds> limit = socket_timeout(timeout);
    if (!limit)
        return std::nullopt;
    std::optional<platform::UdpSocket> socket = platform::UdpSocket::open(*limit);
    if (!socket)
        return std::nullopt;

    const platform::Ipv4Endpoint server{*address, static_cast<std::uint16_t>(port)};
    if (socket->send_to(server, *request))
        return std::nullopt;
    std::array<std::uint8_t, SAMP_RECEIVE_BUFFER_SIZE> buffer{};
    const platform::ReceivedDatagram datagram = socket->receive_from(buffer);
    // Only the server itself may answer: anyone else's datagram ends the query.
    if (datagram.error || datagram.sender != server)
        return std::nullopt;
    // Passes on only the bytes received; with the zeroed rest of the buffer, a reply cut off after
    // its opcode would read as 0 of 0 players.
    return parse_samp_info_reply(std::span(buffer).first(datagram.size));
}

} // namespace korvane::integration
