#include "integration/core/secret_wipe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace korvane::integration {
namespace {

// The whole buffer a container owns, up to its capacity: the bytes past its end are where a
// moved-from, shrunk or cleared container keeps its old contents.
template <typename Container>
std::string_view buffer_of(const Container& container)
{
    return {reinterpret_cast<const char*>(container.data()), container.capacity()};
}

bool holds(std::string_view buffer, std::string_view part)
{
    return buffer.find(part) != std::string_view::npos;
}

bool all_zero(std::string_view buffer)
{
    return buffer.find_first_not_of('\0') == std::string_view::npos;
}

// A short text lives inside the string object, a long one on the heap.
const std::string SHORT_SECRET = "s3cr\u00e9t!";
const std::string LONG_SECRET = "s3cr\u00e9t! that is far too long to be kept inside the text object";

template <typename Container>
struct WipeCase {
    const char* name;
    std::string secret;
    std::function<void(Container&)> prepare; // how the secret comes to sit in the buffer
    std::string_view trace;                  // a part of it that the prepared buffer still holds
};

template <typename Container>
void expect_wiped_to_capacity(const WipeCase<Container>& c)
{
    Container container(c.secret.begin(), c.secret.end());
    c.prepare(container);
    const std::string_view before = buffer_of(container);
    ASSERT_TRUE(holds(before, c.trace)) << c.name << ": the case needs the secret left in the buffer";

    wipe_secret(container);

    EXPECT_TRUE(container.empty()) << c.name;
    // The same buffer, still owned, so nothing of it went back to the heap unwiped.
    ASSERT_EQ(static_cast<const void*>(container.data()), static_cast<const void*>(before.data())) << c.name;
    ASSERT_EQ(container.capacity(), before.size()) << c.name;
    EXPECT_TRUE(all_zero(buffer_of(container))) << c.name;
}

TEST(WipeSecret, OverwritesATextsWholeBufferThePartPastItsEndIncluded)
{
    const WipeCase<std::string> cases[] = {
        {"short", SHORT_SECRET, [](std::string&) {}, SHORT_SECRET},
        {"long", LONG_SECRET, [](std::string&) {}, LONG_SECRET},
        {"short, moved from", SHORT_SECRET, [](std::string& text) { const std::string taken = std::move(text); },
            std::string_view(SHORT_SECRET).substr(1)},
        // The end's terminator takes the place of the third character.
        {"long, shrunk", LONG_SECRET, [](std::string& text) { text.resize(2); },
            std::string_view(LONG_SECRET).substr(3)},
        {"long, cleared", LONG_SECRET, [](std::string& text) { text.clear(); },
            std::string_view(LONG_SECRET).substr(1)},
    };
    for (const auto& c : cases)
        expect_wiped_to_capacity(c);
}

TEST(WipeSecret, OverwritesAByteBuffersWholeCapacityThePartPastItsEndIncluded)
{
    using Bytes = std::vector<std::uint8_t>;
    const WipeCase<Bytes> cases[] = {
        {"whole", SHORT_SECRET, [](Bytes&) {}, SHORT_SECRET},
        {"shrunk", LONG_SECRET, [](Bytes& bytes) { bytes.resize(2); }, std::string_view(LONG_SECRET).substr(2)},
        {"cleared", LONG_SECRET, [](Bytes& bytes) { bytes.clear(); }, LONG_SECRET},
    };
    for (const auto& c : cases)
        expect_wiped_to_capacity(c);
}

TEST(WipeOnExit, WipesWhatAMoveOutLeftBehindOnceTheScopeEnds)
{
    std::string secret = SHORT_SECRET;
    std::string taken;
    {
        const WipeOnExit wipe(secret);
        taken = std::move(secret);
        ASSERT_TRUE(holds(buffer_of(secret), std::string_view(SHORT_SECRET).substr(1)))
            << "the test needs a move that copies the short text";
    }
    EXPECT_EQ(taken, SHORT_SECRET);
    EXPECT_TRUE(secret.empty());
    EXPECT_TRUE(all_zero(buffer_of(secret)));
}

} // namespace
} // namespace korvane::integration
