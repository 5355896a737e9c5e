#pragma once

// The configuration: nine settings keys with their defaults and conversions, and the account list.

#include "accounts/account_record.h"

#include <QString>

#include <optional>

class QSettings;

namespace korvane::accounts {

inline constexpr char DEFAULT_THEME_COLOR[] = "#4a90e2";

// Keys of the settings store.
namespace settings_key {
inline constexpr char SAMP_PATH[] = "samp_path";
inline constexpr char DELAY[] = "delay";
inline constexpr char AUTO_SLEEP[] = "auto_sleep";
inline constexpr char SLEEP_DELAY[] = "sleep_delay";
inline constexpr char MINIMIZE_AFTER_LOGIN[] = "minimize_after_login";
inline constexpr char CLEO_TIMER_FALLBACK[] = "cleo_timer_fallback";
inline constexpr char THEME_COLOR[] = "theme_color";
inline constexpr char LAST_STREAK_DATE[] = "last_streak_date";
inline constexpr char STREAK_COUNT[] = "streak_count";
// The account list as JSON text.
inline constexpr char ACCOUNTS_JSON[] = "accounts_json";
// Earlier versions' account list in the store's own list encoding; removed by every save.
inline constexpr char LEGACY_ACCOUNTS[] = "accounts";
} // namespace settings_key

// The one in-memory configuration; whoever changes it saves it. Members in save order.
// The two texts keep a stored null as none: the null QString (isNull()), saved back as null. Any
// other value, the defaults and "" included, is a non-null QString; both read as empty text.
struct Config {
    // The GTA San Andreas folder of accounts whose record has no `folder`.
    QString samp_path = QString::fromLatin1("", 0);
    AccountList accounts;
    // Kept and saved; no feature reads it.
    int delay = 20;
    bool auto_sleep = true;
    // Seconds before "/sleep"; clamped where it is used.
    int sleep_delay = 5;
    bool minimize_after_login = true;
    // Kept and saved; no feature reads it.
    bool cleo_timer_fallback = true;
    // The accent colour, #rrggbb.
    QString theme_color = QString::fromLatin1(DEFAULT_THEME_COLOR);
    // YYYY-MM-DD of the last streak day, or none.
    std::optional<QString> last_streak_date;
    int streak_count = 0;
};

// Reads every settings key but the account list into `config`. A missing key keeps its default; a
// present one goes through the store's conversion (integers: text that is no whole number gives 0;
// booleans: empty text, "0" and "false" in any case give false).
void read_settings_keys(const QSettings& store, Config& config);

// Writes every settings key but the account list, each as its own type (none, and a null QString
// text, as the null value).
void write_settings_keys(QSettings& store, const Config& config);

} // namespace korvane::accounts
