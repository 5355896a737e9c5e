/*
 * Checks that a number is read from an optional sign and ASCII digits, that other text gives no
 * value, and that the result is held within a limit on both sides of zero. Without a second
 * argument the limit is 1'000'000, so 1000001 comes back as 1'000'000.
 */
#include "integration/core/decimal_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace korvane::integration {
namespace {

TEST(ReadSaturatedDecimal, ReadsASignAndDigitsOnlyAndStopsAtTheSaturation)
{
    const struct {
        std::string_view text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"15", 15},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"999999", 999'999},
        {"1000001", 1'000'000},
        {"-99999999999999999999999", -1'000'000}, // far past 64 bits, no overflow
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt}, // white space is the caller's to trim
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"+-1", std::nullopt},
        {"12a", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // a non-ASCII digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_saturated_decimal(c.text), c.expected) << c.text;
    // With a limit passed in, 123 lies above 50 and is cut to 50.
    EXPECT_EQ(read_saturated_decimal("123", 50), 50);
}

} // namespace
} // namespace korvane::integration
