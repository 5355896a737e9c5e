/*
 * Reads an account's saved delay according to its JSON type, brings each numeric form into a
 * 64-bit integer without overflow and clamps the result. A missing, placeholder or unreadable
 * value gives nullopt rather than a default delay.
 */
#include "accounts/account_timer_delay.h"

#include "integration/core/decimal_text.h"
#include "integration/core/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace korvane::accounts {

namespace {

int clamped(std::int64_t seconds)
{
    return static_cast<int>(std::clamp<std::int64_t>(seconds, TIMER_DELAY_MIN_SECONDS, TIMER_DELAY_MAX_SECONDS));
}

std::optional<int> delay_from_text(std::string_view text)
{
    const std::optional<std::int64_t> seconds = integration::read_saturated_decimal(integration::trim_white_space(text));
    if (!seconds)
        return std::nullopt;
    return clamped(*seconds);
}

} // namespace

std::optional<int> account_timer_delay(const AccountRecord& account)
{
    const JsonValue* delay = account.find(field::DELAY);
    if (!delay || delay->is_null())
        return std::nullopt;
    if (delay->is_string()) {
        const auto& text = delay->get_ref<const std::string&>();
        if (text.empty() || text == "-" || text == DELAY_NOT_CALIBRATED)
            return std::nullopt;
        return delay_from_text(text);
    }
    if (delay->is_boolean())
        return clamped(delay->get<bool>() ? 1 : 0);
    // Must come before the signed check, which also accepts unsigned values: 2^63 read as signed
    // would turn negative and clamp to 5 instead of 60. The cap of 1,000,000 lies above the
    // maximum, so it changes no result.
    if (delay->is_number_unsigned())
        return clamped(static_cast<std::int64_t>(std::min<std::uint64_t>(delay->get<std::uint64_t>(), 1'000'000)));
    if (delay->is_number_integer())
        return clamped(delay->get<std::int64_t>());
    if (delay->is_number_float()) {
        const double seconds = delay->get<double>();
        if (!std::isfinite(seconds))
            return std::nullopt;
        // Casting a double beyond the 64-bit range is undefined, so it is bounded first. 7.9 gives
        // 7; 4.9 gives 4, which clamps to 5.
        return clamped(static_cast<std::int64_t>(std::clamp(std::trunc(seconds), -1e6, 1e6)));
    }
    return std::nullopt;
}

} // namespace korvane::accounts
