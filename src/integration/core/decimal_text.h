#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane::integration {

// A whole number written as an optional "+" or "-" and ASCII digits, nothing else (no white space);
// nullopt otherwise. Digits past `saturation` only push the number further beyond any bound a
// caller clamps to, so its magnitude stops there instead of overflowing.
[[nodiscard]] std::optional<std::int64_t> read_saturated_decimal(
    std::string_view text, std::int64_t saturation = 1'000'000);

} // namespace korvane::integration
