#pragma once

// The configuration and its settings store: loaded once at start-up, saved after every change.

#include "accounts/config.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QSettings;

namespace korvane::accounts {

// The store: organisation "SampKorvane", application "UserData", native format, user scope (the
// registry on Windows, an INI file elsewhere).
[[nodiscard]] std::unique_ptr<QSettings> open_settings_store();

class Configuration {
public:
    // `window` parents the box of a failed save and tells, through its shutdown state, whether the
    // program is closing, when no box is shown. Opens the store.
    explicit Configuration(QWidget* window);
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;
    ~Configuration();

    // Reads the store into the configuration, normalises every record and moves legacy passwords
    // into the password store, saving when that changed anything that must be kept.
    Config& load_config();
    // Writes the whole configuration. Never reports failure to the caller: a failed save shows its
    // own error box.
    void save_config();
    // From a check box's state: 2 (ticked) turns automatic "/sleep" on, anything else off; saves.
    void toggle_sleep(int state);

    [[nodiscard]] Config& config() { return m_config; }
    [[nodiscard]] const Config& config() const { return m_config; }

    // What the last load has to tell the activity log (a stored account list that could not be
    // read), oldest first; empties the list.
    [[nodiscard]] QStringList take_load_warnings();

private:
    AccountList read_account_list_from_store();
    // Keeps `text` in a new file of the config folder; `keptNote` says what was kept where (%1).
    void set_aside_unreadable(const QByteArray& text, const QString& problem, const QString& keptNote);
    void migrate_passwords_to_keyring();
    // The description of what failed, or nullopt when everything was written and flushed.
    [[nodiscard]] std::optional<QString> write_store();

    QPointer<QWidget> m_window;
    std::unique_ptr<QSettings> m_settings;
    Config m_config;
    QStringList m_loadWarnings;
};

} // namespace korvane::accounts
