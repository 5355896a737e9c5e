#pragma once

// An account's live status in the table: the fifteen status keys with their texts and colours,
// the default status of an account that has none recorded, and the last-connected column's text.

#include "accounts/account_record.h"
#include "integration/core/cleo_status.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace korvane::accounts {

struct AccountStatus {
    QString key;    // as the caller passed it, even when it is no key of the table
    QString text;   // the cell's text
    QString detail; // the cell's tooltip
    QString color;  // "#rrggbb"; a default status gets it only when it is drawn
};

struct StatusStyle {
    std::string_view key;
    std::string_view text; // UTF-8
    std::string_view color;
};

// The fifteen keys in their order. `ready` and `setup` are defaults only and never recorded.
inline constexpr std::array<StatusStyle, 15> STATUS_STYLES{{
    {"ready", "\u25CF Ready", "#9aa0aa"},
    {"queued", "\u2022 Queued", "#61afef"},
    {"launching", "\u2197 Launching", "#61afef"},
    {"waiting_cleo", "\u25F7 Waiting for CLEO", "#e5c07b"},
    {"waiting_timer", "\u25F7 Waiting", "#e5c07b"},
    {"calibrating", "\u2328 Press F9", "#e5c07b"},
    {"waiting_window", "\u25F7 Waiting for GTA", "#d19a66"},
    {"submitting", "\u2192 Submitting", "#61afef"},
    {"logging_in", "\u2026 Logging in", "#61afef"},
    {"sleep", "\U0001F4A4 Running /sleep", "#c678dd"},
    {"connected", "\u2713 Connected", "#98c379"},
    {"failed", "\u2715 Failed", "#e06c75"},
    {"cancelled", "\u2014 Cancelled", "#d19a66"},
    {"setup", "\u26A0 Setup required", "#e5c07b"},
    {"closed", "\u25CB Closed", "#9aa0aa"},
}};

// The key's row, or the row of `ready` for a key outside the table.
[[nodiscard]] const StatusStyle& status_style(const QString& key);
[[nodiscard]] QString style_text(const StatusStyle& style);
[[nodiscard]] QString style_color(const StatusStyle& style);

// The status recorded for `key` with the given text and detail (an empty one counts as none).
[[nodiscard]] AccountStatus recorded_status(const QString& key, const std::optional<QString>& text,
    const std::optional<QString>& detail);

// The default status of an account without a recorded one, without its colour: from the folder's
// CLEO status, the stored login method and whether the timer is calibrated.
[[nodiscard]] AccountStatus default_account_status(const AccountRecord& account, const integration::CleoStatus& cleo);

// (display, tooltip) of the last-connected column for a stored "%Y-%m-%d %H:%M:%S" local time;
// nullopt stands for an absent value. Month names are English whatever the locale.
[[nodiscard]] std::pair<QString, QString> format_last_connected(const std::optional<QString>& value, QDate today);
[[nodiscard]] std::pair<QString, QString> format_last_connected(const std::optional<QString>& value);

} // namespace korvane::accounts
