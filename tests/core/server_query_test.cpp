/*
 * Checks the player-count query from the bytes it sends to the replies it accepts.
 * build_samp_info_request is tested on its own; query_samp_players runs against a FakeUdpServer on
 * the loopback address, which sends a prepared reply and records the request it received. The
 * helpers reply_with, changed and cut derive faulty replies from one good reply, so a refusal can
 * be traced to a single difference.
 */
#include "integration/core/server_query.h"

#include "support/fake_udp_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace korvane::integration {
namespace {

using namespace std::chrono_literals;
using korvane::testing::FakeUdpServer;
using Bytes = std::vector<std::uint8_t>;

// A well-formed reply: 'i' at byte 10, 42 players of 1000 at bytes 12 to 15, then `tail`.
Bytes reply_with(std::size_t tail = 0)
{
    // The counts are little-endian: 0x2A 0x00 is 42 and 0xE8 0x03 is 0x03E8, or 1000. Bytes 4 to 7
    // differ from the loopback address being queried, so the accepted cases show that they are not
    // compared with it.
    const Bytes head{'S', 'A', 'M', 'P', 0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0xFF, 'i', 1, 0x2A, 0x00, 0xE8, 0x03};
    Bytes reply(head.size() + tail, 0x7A);
    std::copy(head.begin(), head.end(), reply.begin());
    return reply;
}

// Takes its bytes by value, so calls can be nested to change several positions; at() throws if the
// position lies outside the reply.
Bytes changed(Bytes bytes, std::size_t at, std::uint8_t value)
{
    bytes.at(at) = value;
    return bytes;
}

Bytes cut(Bytes bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct RequestCase {
    platform::Ipv4Address server;
    int port;
    Bytes request;
};

TEST(SampRequest, CarriesTheMagicTheServerAddressThePortLittleEndianAndTheOpcode)
{
    // Port 7777 is 0x1E61, sent as 0x61 0x1E. Ports 0 and 65535 are the ends of the accepted
    // range; the two checks after the loop lie one step outside it.
    const RequestCase cases[] = {
        {platform::IPV4_LOOPBACK, 7777, {0x53, 0x41, 0x4D, 0x50, 0x7F, 0x00, 0x00, 0x01, 0x61, 0x1E, 0x69}},
        {{{192, 168, 1, 20}}, 0, {'S', 'A', 'M', 'P', 192, 168, 1, 20, 0x00, 0x00, 'i'}},
        {{{1, 2, 3, 4}}, 65535, {'S', 'A', 'M', 'P', 1, 2, 3, 4, 0xFF, 0xFF, 'i'}},
    };
    for (const RequestCase& c : cases) {
        const std::optional<SampRequest> request = build_samp_info_request(c.server, c.port);
        ASSERT_TRUE(request) << c.port;
        EXPECT_EQ(Bytes(request->begin(), request->end()), c.request) << c.port;
    }
    EXPECT_FALSE(build_samp_info_request(platform::IPV4_LOOPBACK, -1));
    EXPECT_FALSE(build_samp_info_request(platform::IPV4_LOOPBACK, 65536));
}

TEST(ServerQuery, SendsTheExactRequestAndReadsTheAnswer)
{
    FakeUdpServer server(reply_with());
    EXPECT_EQ(query_samp_players("127.0.0.1", server.port(), 5s), (ServerQueryResult{42, 1000}));

    const std::optional<Bytes> request = server.received();
    ASSERT_TRUE(request);
    // The port is known only at run time, so its two bytes are worked out here, low byte first.
    const Bytes expected{'S', 'A', 'M', 'P', 127, 0, 0, 1, static_cast<std::uint8_t>(server.port() & 0xFF),
        static_cast<std::uint8_t>(server.port() >> 8), 'i'};
    EXPECT_EQ(*request, expected);
}

struct ReplyCase {
    const char* what;
    Bytes reply;
    std::optional<ServerQueryResult> result;
};

TEST(ServerQuery, AcceptsOnlyRepliesThatPassEveryCheck)
{
    // The head has 16 bytes, so a tail of the buffer size less 16 fills the buffer exactly, and
    // one byte more must be refused rather than cut and accepted. Four 0xFF bytes give 65535
    // twice, which shows that the counts are read as unsigned.
    const ReplyCase cases[] = {
        {"the shortest reply", reply_with(), ServerQueryResult{42, 1000}},
        {"a reply with the whole buffer", reply_with(SAMP_RECEIVE_BUFFER_SIZE - 16), ServerQueryResult{42, 1000}},
        {"the largest counts", changed(changed(changed(changed(reply_with(), 12, 0xFF), 13, 0xFF), 14, 0xFF), 15, 0xFF),
            ServerQueryResult{65535, 65535}},
        {"one byte short", cut(reply_with(), 15), std::nullopt},
        {"nothing but the magic", cut(reply_with(), 4), std::nullopt},
        {"an empty datagram", {}, std::nullopt},
        {"another magic", changed(reply_with(), 3, 'Q'), std::nullopt},
        {"the magic in lower case", changed(changed(changed(changed(reply_with(), 0, 's'), 1, 'a'), 2, 'm'), 3, 'p'),
            std::nullopt},
        {"another opcode", changed(reply_with(), 10, 'c'), std::nullopt},
        {"longer than the buffer", reply_with(SAMP_RECEIVE_BUFFER_SIZE - 15), std::nullopt},
    };
    for (const ReplyCase& c : cases) {
        FakeUdpServer server(c.reply);
        EXPECT_EQ(query_samp_players("127.0.0.1", server.port(), 5s), c.result) << c.what;
    }
}

TEST(ServerQuery, IgnoresAnAnswerFromAnotherPortOrAnotherAddress)
{
    for (const auto from : {FakeUdpServer::ReplyFrom::OtherPort, FakeUdpServer::ReplyFrom::OtherAddressSamePort}) {
        // The reply itself is well formed, so only its source can be the reason for refusing it.
        FakeUdpServer server(reply_with(), from);
        EXPECT_EQ(query_samp_players("127.0.0.1", server.port(), 2s), std::nullopt);
        EXPECT_TRUE(server.received()) << "the request did reach the server";
#ifdef _WIN32
        // Wine binds no loopback address but 127.0.0.1; Windows and Linux bind all of 127.0.0.0/8.
        if (from == FakeUdpServer::ReplyFrom::OtherAddressSamePort && !server.replied())
            GTEST_SKIP() << "this system cannot send from 127.0.0.2";
#endif
        // Without this check, a reply that was never sent would pass as one that was ignored.
        EXPECT_TRUE(server.replied()) << "the stray reply was sent";
    }
}

TEST(ServerQuery, ASilentServerGivesNoneAfterAboutTheTimeOut)
{
    // No reply at all, unlike the empty datagram above, which does arrive.
    FakeUdpServer server(std::nullopt);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(query_samp_players("127.0.0.1", server.port(), 0.3s), std::nullopt);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound leaves 100 ms of slack below the 0.3 s asked for, and the upper one is wide
    // enough for a slow machine.
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 10s);
    EXPECT_TRUE(server.received());
}

TEST(ServerQuery, GivesNoneWhenTheQueryCannotBeMade)
{
    // A label longer than DNS allows fails in the resolver itself: no query leaves the machine.
    const std::string unresolvable = std::string(64, 'x') + ".invalid";
    // DNS limits a label to 63 bytes, so 64 is one too many.
    EXPECT_EQ(query_samp_players(unresolvable, 7777, 1s), std::nullopt);
    EXPECT_EQ(query_samp_players("::1", 7777, 1s), std::nullopt) << "an address of IPv6 only";
    EXPECT_EQ(query_samp_players("127.0.0.1", -1, 1s), std::nullopt);
    EXPECT_EQ(query_samp_players("127.0.0.1", 65536, 1s), std::nullopt);
    // A time-out of zero or less gives no result; it does not mean waiting without limit.
    EXPECT_EQ(query_samp_players("127.0.0.1", 7777, 0s), std::nullopt);
    EXPECT_EQ(query_samp_players("127.0.0.1", 7777, -1s), std::nullopt);
}

} // namespace
} // namespace korvane::integration
