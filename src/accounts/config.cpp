/*
 * Copies the settings other than the account list between a QSettings store and a Config, one key
 * at a time. The small helpers keep a missing key, a stored null and an empty text apart on the
 * way in, and null and empty text apart on the way out. Writing only fills the store: syncing it
 * and checking its status is left to the caller.
 */
#include "accounts/config.h"

#include <QSettings>

namespace korvane::accounts {

namespace {

// Text as stored: a stored null gives the null QString (none), any other value a non-null one.
QString read_text(const QSettings& store, const char* key, const QString& fallback)
{
    // Asked first, because value() gives a null QVariant for a missing key as well as for a stored
    // null.
    if (!store.contains(QLatin1String(key)))
        return fallback;
    const QVariant stored = store.value(QLatin1String(key));
    if (stored.isNull())
        return QString();
    const QString text = stored.toString();
    // A null QString would mean "none" here, so a stored value whose text comes out null is
    // swapped for an empty, non-null one.
    return text.isNull() ? QString::fromLatin1("", 0) : text;
}

QVariant stored_text(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

int read_integer(const QSettings& store, const char* key, int fallback)
{
    // The fallback serves a missing key only: a stored delay of "abc" gives 0, not 20.
    return store.contains(QLatin1String(key)) ? store.value(QLatin1String(key)).toInt() : fallback;
}

bool read_boolean(const QSettings& store, const char* key, bool fallback)
{
    return store.contains(QLatin1String(key)) ? store.value(QLatin1String(key)).toBool() : fallback;
}

} // namespace

void read_settings_keys(const QSettings& store, Config& config)
{
    // The fallbacks come from a fresh Config, so a value that `config` held before the call does
    // not survive a missing key.
    const Config defaults;
    config.samp_path = read_text(store, settings_key::SAMP_PATH, defaults.samp_path);
    config.delay = read_integer(store, settings_key::DELAY, defaults.delay);
    config.auto_sleep = read_boolean(store, settings_key::AUTO_SLEEP, defaults.auto_sleep);
    config.sleep_delay = read_integer(store, settings_key::SLEEP_DELAY, defaults.sleep_delay);
    config.minimize_after_login = read_boolean(store, settings_key::MINIMIZE_AFTER_LOGIN, defaults.minimize_after_login);
    config.cleo_timer_fallback = read_boolean(store, settings_key::CLEO_TIMER_FALLBACK, defaults.cleo_timer_fallback);
    config.theme_color = read_text(store, settings_key::THEME_COLOR, defaults.theme_color);

    // This field has its own "none": a missing key and a stored null both give nullopt, while a
    // stored empty text stays a present, empty date.
    config.last_streak_date = defaults.last_streak_date;
    if (store.contains(QLatin1String(settings_key::LAST_STREAK_DATE))) {
        const QVariant stored = store.value(QLatin1String(settings_key::LAST_STREAK_DATE));
        config.last_streak_date = stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString());
    }
    config.streak_count = read_integer(store, settings_key::STREAK_COUNT, defaults.streak_count);
}

void write_settings_keys(QSettings& store, const Config& config)
{
    store.setValue(QLatin1String(settings_key::SAMP_PATH), stored_text(config.samp_path));
    store.setValue(QLatin1String(settings_key::DELAY), config.delay);
    store.setValue(QLatin1String(settings_key::AUTO_SLEEP), config.auto_sleep);
    store.setValue(QLatin1String(settings_key::SLEEP_DELAY), config.sleep_delay);
    store.setValue(QLatin1String(settings_key::MINIMIZE_AFTER_LOGIN), config.minimize_after_login);
    store.setValue(QLatin1String(settings_key::CLEO_TIMER_FALLBACK), config.cleo_timer_fallback);
    store.setValue(QLatin1String(settings_key::THEME_COLOR), stored_text(config.theme_color));
    store.setValue(QLatin1String(settings_key::LAST_STREAK_DATE),
        config.last_streak_date ? QVariant(*config.last_streak_date) : QVariant());
    store.setValue(QLatin1String(settings_key::STREAK_COUNT), config.streak_count);
}

} // namespace korvane::accounts
