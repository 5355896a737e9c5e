#include "accounts/account_timer_delay.h"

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

// Digits beyond any delay only push the value further past the bound, so the sum saturates.
std::optional<int> delay_from_text(std::string_view text)
{
    text = integration::trim_white_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    constexpr std::int64_t SATURATED = 1'000'000;
    std::int64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = std::min(SATURATED, value * 10 + (digit - '0'));
    }
    return clamped(negative ? -value : value);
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
    if (delay->is_number_unsigned())
        return clamped(static_cast<std::int64_t>(std::min<std::uint64_t>(delay->get<std::uint64_t>(), 1'000'000)));
    if (delay->is_number_integer())
        return clamped(delay->get<std::int64_t>());
    if (delay->is_number_float()) {
        const double seconds = delay->get<double>();
        if (!std::isfinite(seconds))
            return std::nullopt;
        return clamped(static_cast<std::int64_t>(std::clamp(std::trunc(seconds), -1e6, 1e6)));
    }
    return std::nullopt;
}

} // namespace korvane::accounts
