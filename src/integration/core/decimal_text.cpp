/*
 * Reads a sign and ASCII digits into a number that is capped as each digit is added.
 */
#include "integration/core/decimal_text.h"

#include <algorithm>

namespace korvane::integration {

std::optional<std::int64_t> read_saturated_decimal(std::string_view text, std::int64_t saturation)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        // Cutting at each digit keeps the product small: with the default cap, 12345678 reaches
        // 1234567, becomes 1000000, then 10000008 becomes 1000000 again.
        value = std::min(saturation, value * 10 + (digit - '0'));
    }
    return negative ? -value : value;
}

} // namespace korvane::integration
