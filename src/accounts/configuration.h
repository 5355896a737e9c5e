#pragma once

// The configuration and its settings store: loaded once at start-up, saved after every change.

#include "accounts/config.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSettings;

namespace korvane::accounts {

// The file that holds the settings store; empty where the store is no file (the registry).
[[nodiscard]] QString settings_store_file();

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
    // Writes the whole configuration; true once the store holds it. A failed save shows its own
    // error box. While a stored account list that could not be read is held (see
    // holds_unread_account_list), the stored list and the legacy key stay as they are; a store that
    // could not be read at all is never written (see store_read).
    bool save_config();
    // Saves after a change that the user made through the account table or the account commands.
    // When the account list differs from what the last save or the load left it, the user has
    // changed it: a held list is let go, and from then on the list as shown is saved.
    bool save_user_edit();
    // From a check box's state: 2 (ticked) turns automatic "/sleep" on, anything else off; saves.
    void toggle_sleep(int state);

    [[nodiscard]] Config& config() { return m_config; }
    [[nodiscard]] const Config& config() const { return m_config; }

    // What the last load has to tell the activity log (a stored account list that could not be
    // read), oldest first; empties the list.
    [[nodiscard]] QStringList take_load_warnings();

    // True while the store holds an account list that could not be read nor copied aside: no save
    // replaces it until the user changes the account list.
    [[nodiscard]] bool holds_unread_account_list() const { return m_holdStoredList; }
    // Once after a load that could not read the stored account list, or that holds a list (see
    // holds_unread_account_list), or that could not read the store: what the user is told of it in a
    // box, where its text is kept.
    [[nodiscard]] std::optional<QString> take_unread_list_notice();

    // False when the last load could not read the store: the run then leaves it as it is to its
    // end, since a save would write the defaults over what it holds.
    [[nodiscard]] bool store_read() const { return !m_unreadStore; }

private:
    // Reads the list and the keys from `store`, normalises the records and moves legacy passwords.
    void load_from(const QSettings& store);
    void refuse_unread_store(const QString& cause);
    AccountList read_account_list_from_store(const QSettings& store);
    // Keeps `text` in a new file of the config folder; `keptNote` says what was kept where (%1) in the
    // log, and `keptNotice`, unless empty, in a box.
    void set_aside_unreadable(
        const QByteArray& text, const QString& problem, const QString& keptNote, const QString& keptNotice);
    void migrate_passwords_to_keyring();
    bool save(bool user_edit);
    // The description of what failed, or nullopt when everything was written and flushed.
    [[nodiscard]] std::optional<QString> write_store(bool user_edit);
    [[nodiscard]] std::optional<QString> write_registry(const std::function<void(QSettings&)>& write);

    QPointer<QWidget> m_window;
    // The store's file; empty where the store is the registry.
    QString m_storeFile;
    // The registry's store; null where the store is a file, which each save replaces whole.
    std::unique_ptr<QSettings> m_registry;
    // Why the last load could not read the store, while the run leaves it alone.
    std::optional<QString> m_unreadStore;
    Config m_config;
    QStringList m_loadWarnings;
    bool m_holdStoredList = false;
    // The account list as the load or the last save had it, while a list is held.
    std::string m_listAtLastSave;
    std::optional<QString> m_unreadListNotice;
};

} // namespace korvane::accounts
