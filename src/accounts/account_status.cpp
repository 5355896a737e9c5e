/*
 * Turns account data into the strings a table cell shows. Status texts and colours come from
 * STATUS_STYLES: a key is looked up there and its row fills what the caller left out. An account
 * with nothing recorded gets a status worked out from its folder's CLEO state first, then its
 * login method, then its timer delay. Last-connected stamps are parsed strictly and fall back to
 * the stored text.
 */
#include "accounts/account_status.h"

#include "accounts/account_fields.h"
#include "integration/white_space_text.h"
#include "accounts/account_timer_delay.h"

#include <QRegularExpression>
#include <QTime>

namespace korvane::accounts {

namespace {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString two_digits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString hours_minutes(QTime time)
{
    return two_digits(time.hour()) + QLatin1Char(':') + two_digits(time.minute());
}

constexpr std::array<const char*, 12> MONTHS{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// The reference points into the constant table, so it stays valid for the whole run. An unknown
// key is no error but takes the first row, so that row must stay the neutral one.
const StatusStyle& status_style(const QString& key)
{
    for (const StatusStyle& style : STATUS_STYLES) {
        if (key == utf8(style.key))
            return style;
    }
    return STATUS_STYLES.front();
}

QString style_text(const StatusStyle& style)
{
    return utf8(style.text);
}

QString style_color(const StatusStyle& style)
{
    return utf8(style.color);
}

// The text falls back to the style's text, and the detail falls back to the given text before the
// style's: with text "Retry 2" and no detail, cell and tooltip both read "Retry 2". The colour
// follows the key alone.
AccountStatus recorded_status(const QString& key, const std::optional<QString>& text,
    const std::optional<QString>& detail)
{
    const StatusStyle& style = status_style(key);
    const bool hasText = text && !text->isEmpty();
    const bool hasDetail = detail && !detail->isEmpty();
    AccountStatus status;
    status.key = key;
    status.text = hasText ? *text : style_text(style);
    status.detail = hasDetail ? *detail : (hasText ? *text : style_text(style));
    status.color = style_color(style);
    return status;
}

AccountStatus default_account_status(const AccountRecord& account, const integration::CleoStatus& cleo)
{
    const QString method = integration::white_space_trimmed(stored_login_method(account));
    const std::optional<int> delay = account_timer_delay(account);
    const auto status = [](const char* key, const char* text, QString detail) {
        return AccountStatus{QString::fromLatin1(key), QString::fromUtf8(text), std::move(detail), QString()};
    };

    if (cleo.state == integration::CleoState::invalid_folder)
        return status("setup", "\u26A0 Invalid folder", QString::fromStdString(cleo.message));
    if (method == QLatin1String("cleo") && !cleo.runtime_ready)
        return status("setup", "\u26A0 CLEO unavailable",
            QStringLiteral("Install or repair CLEO Korvane for this GTA folder."));
    // With "auto" the timer counts only while the CLEO runtime is not ready, so an uncalibrated
    // "auto" account with a ready runtime still shows as ready.
    const bool timerInEffect
        = method == QLatin1String("timer") || (method == QLatin1String("auto") && !cleo.runtime_ready);
    if (timerInEffect && !delay)
        return status("setup", "\u26A0 Press F9",
            QStringLiteral("The timer is not calibrated. Press F9 when the login dialog appears."));
    return status("ready", "\u25CF Ready", QStringLiteral("Ready to launch."));
}

std::pair<QString, QString> format_last_connected(const std::optional<QString>& value, QDate today)
{
    QString raw = value && !value->isEmpty() ? *value : QStringLiteral("-");
    raw = integration::white_space_trimmed(raw);
    if (raw.isEmpty() || raw == QLatin1String("Never") || raw == QLatin1String("-"))
        return {QStringLiteral("Never"), QStringLiteral("No successful login has been recorded.")};

    // Anchored at both ends, so trailing text such as a fraction of a second leaves the stamp
    // unparsed. Static, so the pattern is built once.
    static const QRegularExpression STAMP(QStringLiteral(
        R"(^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2}) ([0-9]{1,2}):([0-9]{1,2}):([0-9]{1,2})$)"));
    const QRegularExpressionMatch match = STAMP.match(raw);
    if (!match.hasMatch())
        return {raw, raw};
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    // The pattern checks digits only: 2023-02-30 or 25:00:00 gets through it and is caught here,
    // then shown as stored.
    if (!date.isValid() || !time.isValid())
        return {raw, raw};

    // With today at 2024-03-06, "2024-3-5 7:04:9" displays as "Yesterday, 07:04"; a day later it
    // reads "05 Mar, 07:04". The year appears only in the tooltip, "2024-03-05 07:04:09".
    QString display;
    if (date == today)
        display = QStringLiteral("Today, ") + hours_minutes(time);
    else if (date == today.addDays(-1))
        display = QStringLiteral("Yesterday, ") + hours_minutes(time);
    else
        display = two_digits(date.day()) + QLatin1Char(' ') + QLatin1String(MONTHS.at(static_cast<std::size_t>(date.month() - 1)))
            + QStringLiteral(", ") + hours_minutes(time);
    const QString tooltip = QStringLiteral("%1-%2-%3 %4:%5:%6")
                                .arg(date.year(), 4, 10, QLatin1Char('0'))
                                .arg(two_digits(date.month()), two_digits(date.day()), two_digits(time.hour()),
                                    two_digits(time.minute()), two_digits(time.second()));
    return {display, tooltip};
}

std::pair<QString, QString> format_last_connected(const std::optional<QString>& value)
{
    return format_last_connected(value, QDate::currentDate());
}

} // namespace korvane::accounts
