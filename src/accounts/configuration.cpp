#include "accounts/configuration.h"

#include "accounts/account_list_json.h"
#include "accounts/json_text_writer.h"
#include "accounts/legacy_account_list.h"
#include "accounts/password_migration.h"
#include "accounts/record_normalisation.h"
#include "accounts/settings_file.h"
#include "accounts/settings_file_replacement.h"
#include "accounts/unreadable_text_copy.h"
#include "integration/core/diagnostics.h"
#include "integration/core/process_values.h"
#include "integration/core/utf8.h"
#include "integration/shutdown_state.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>

namespace korvane::accounts {

namespace {

using integration::print_diagnostic;

constexpr char SAVE_ERROR_PREFIX[] = "Nu am putut salva setările: ";
constexpr char APPLICATION_NAME[] = "UserData";

QString organization_name()
{
    return QString::fromUtf8(integration::APP_NAME.data(), static_cast<qsizetype>(integration::APP_NAME.size()));
}

// The stored list as text. An INI file reads a value with unquoted commas back as a list of parts.
QString stored_text(const QVariant& stored)
{
    // Joining puts the commas back: the parts "[1" and "2]" become "[1, 2]" again.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QStringLiteral(", "));
    return stored.toString();
}

std::unique_ptr<QSettings> open_registry_store()
{
    return std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, organization_name(), QString::fromLatin1(APPLICATION_NAME));
}

} // namespace

QString settings_store_file()
{
    return native_settings_file(organization_name(), QString::fromLatin1(APPLICATION_NAME));
}

Configuration::Configuration(QWidget* window) : m_window(window), m_storeFile(settings_store_file())
{
    if (m_storeFile.isEmpty())
        m_registry = open_registry_store();
}

Configuration::~Configuration() = default;

Config& Configuration::load_config()
{
    m_config = Config{};
    m_holdStoredList = false;
    m_unreadStore.reset();
    m_unreadListNotice.reset();
    if (m_storeFile.isEmpty()) {
        load_from(*m_registry);
    } else {
        // The store's own file alone: the native store would also read its organisation's file and
        // the system's as fallbacks, which the program never needs and any of which could block.
        const SettingsFileReading reading = read_settings_file(m_storeFile);
        if (reading.store)
            load_from(*reading.store);
        else
            refuse_unread_store(reading.cause);
    }
    return m_config;
}

void Configuration::load_from(const QSettings& store)
{
    AccountList accounts = read_account_list_from_store(store);
    if (accounts.empty() && store.contains(QLatin1String(settings_key::LEGACY_ACCOUNTS))) {
        print_diagnostic("[INFO] Se migrează conturile din formatul vechi.");
        accounts = read_legacy_account_list(store.value(QLatin1String(settings_key::LEGACY_ACCOUNTS)));
    }

    m_config.accounts = std::move(accounts);
    read_settings_keys(store, m_config);

    bool schemaChange = false;
    for (const AccountRecordPtr& record : m_config.accounts)
        schemaChange = normalise_record(*record) || schemaChange;

    migrate_passwords_to_keyring();
    if (schemaChange)
        save_config();
    if (m_holdStoredList)
        m_listAtLastSave = write_account_list(m_config.accounts).value_or(std::string());
}

void Configuration::refuse_unread_store(const QString& cause)
{
    // What the store holds is unknown, so the defaults must never be written over it.
    m_unreadStore = cause;
    const QString store = QDir::toNativeSeparators(m_storeFile);
    m_loadWarnings.append(QStringLiteral("The settings in \"%1\" could not be read (%2), so the account list starts "
                                         "empty. Nothing is saved over them until Korvane starts again.")
                              .arg(store, cause));
    m_unreadListNotice = QStringLiteral("Korvane could not read its settings in \"%1\": %2.\n\nThe accounts stored "
                                        "there are kept: this run writes nothing over them, so the table starts empty "
                                        "and changes made now are not saved. Put the settings right, then start "
                                        "Korvane again to see your accounts.")
                             .arg(store, cause);
}

AccountList Configuration::read_account_list_from_store(const QSettings& store)
{
    const QString text = stored_text(store.value(QLatin1String(settings_key::ACCOUNTS_JSON), QStringLiteral("[]")));
    AccountListReading reading = read_account_list(text.toStdString());
    switch (reading.outcome) {
    case AccountListReading::Outcome::Unparsable:
        print_diagnostic("[WARN] Eroare la parsarea JSON pentru conturi. Folosim o listă goală.");
        // The only home of its data: kept whole, with whatever passwords earlier versions put in it.
        set_aside_unreadable(text.toUtf8(),
            QStringLiteral("The saved account list could not be read, so the list starts empty."),
            QStringLiteral("Its text was kept as it was, passwords of earlier versions included, in \"%1\"; "
                           "delete that file once its accounts are back."),
            QStringLiteral("Nothing of it was thrown away: the list's text was kept as it was found in \"%1\". It "
                           "may hold passwords of earlier versions; delete that file once its accounts are back."));
        break;
    case AccountListReading::Outcome::NotAList:
        print_diagnostic("[WARN] 'accounts_json' nu conține o listă validă. Se resetează.");
        set_aside_unreadable(text.toUtf8(),
            QStringLiteral("The saved account list is not a list, so the list starts empty."),
            QStringLiteral("Its text was kept in \"%1\"."),
            QStringLiteral("Nothing of it was thrown away: the list's text was kept in \"%1\"."));
        break;
    case AccountListReading::Outcome::Loaded:
        if (reading.skipped_elements > 0) {
            // Only what the next save drops: the records stay in the store, and their legacy passwords
            // are about to move into the password store, so no copy may hold them.
            const std::optional<std::string> skippedText = write_json_text(reading.skipped);
            set_aside_unreadable(skippedText ? QByteArray::fromStdString(*skippedText) : QByteArray(),
                reading.skipped_elements == 1
                    ? QStringLiteral("One entry of the saved account list is not an account and was left out.")
                    : QStringLiteral("%1 entries of the saved account list are not accounts and were left out.")
                          .arg(reading.skipped_elements),
                QStringLiteral("The entries left out were kept in \"%1\"."), QString());
        }
        break;
    }
    return std::move(reading.accounts);
}

void Configuration::set_aside_unreadable(
    const QByteArray& text, const QString& problem, const QString& keptNote, const QString& keptNotice)
{
    // Blank text holds nothing worth keeping.
    if (integration::trim_white_space(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))).empty())
        return;
    const QString folder = QString::fromStdString(integration::process_values().CONFIG_DIR);
    const KeptCopy copy = keep_unreadable_text(folder, text, QDateTime::currentDateTime());
    if (!copy.path.isEmpty()) {
        m_loadWarnings.append(problem + QLatin1Char(' ') + keptNote.arg(copy.path));
        // An empty table says nothing of why; the log alone is easily missed.
        if (!keptNotice.isEmpty())
            m_unreadListNotice = problem + QStringLiteral("\n\n") + keptNotice.arg(copy.path);
        return;
    }
    // The store is its only home now: it stays there until the user changes the list.
    m_holdStoredList = true;
    const QString unkept = problem
        + QStringLiteral(" Its text could not be kept in \"%1\" (%2).").arg(QDir::toNativeSeparators(folder), copy.error);
    m_loadWarnings.append(unkept
        + QStringLiteral(" It stays in the settings, and no save replaces it until the account list is changed."));
    m_unreadListNotice = unkept
        + QStringLiteral("\n\nIt stays in the settings as it is: no save replaces it until you change the account "
                         "list. Make room on the disk or let that folder take new files, then start Korvane again "
                         "to keep a copy of it.");
}

void Configuration::migrate_passwords_to_keyring()
{
    // Saved at once, since the store still holds the records as they were before the migration.
    if (migrate_legacy_passwords(m_config.accounts))
        save_config();
}

std::optional<QString> Configuration::write_store(bool user_edit)
{
    if (m_unreadStore)
        return QStringLiteral("%1 nu a putut fi citit la pornire (%2); ca să nu se piardă ce conține, nu scriu nimic "
                              "peste el până la următoarea pornire a programului.")
            .arg(QDir::toNativeSeparators(m_storeFile), *m_unreadStore);

    const std::optional<std::string> accountsJson = write_account_list(m_config.accounts);
    if (accountsJson && m_holdStoredList && user_edit && *accountsJson != m_listAtLastSave) {
        m_holdStoredList = false;
        m_unreadListNotice.reset();
    }
    if (accountsJson && m_holdStoredList)
        m_listAtLastSave = *accountsJson;
    const bool writesList = accountsJson && !m_holdStoredList;
    const auto write = [this, &accountsJson, writesList](QSettings& store) {
        write_settings_keys(store, m_config);
        if (!writesList)
            return;
        store.setValue(QLatin1String(settings_key::ACCOUNTS_JSON), QString::fromStdString(*accountsJson));
        if (store.contains(QLatin1String(settings_key::LEGACY_ACCOUNTS)))
            store.remove(QLatin1String(settings_key::LEGACY_ACCOUNTS));
    };
    if (const std::optional<QString> failure
        = m_storeFile.isEmpty() ? write_registry(write) : replace_settings_file(m_storeFile, write))
        return failure;
    if (!accountsJson)
        return QStringLiteral("lista de conturi conține valori care nu pot fi scrise ca text JSON.");
    return std::nullopt;
}

std::optional<QString> Configuration::write_registry(const std::function<void(QSettings&)>& write)
{
    // A store's status keeps its first error; a fresh one tells whether this save gets through.
    if (m_registry->status() != QSettings::NoError)
        m_registry = open_registry_store();
    write(*m_registry);
    m_registry->sync();
    // The registry's error names no cause: a refused write and a full disk report the same.
    if (m_registry->status() != QSettings::NoError)
        return QStringLiteral("nu am putut scrie în %1.").arg(QDir::toNativeSeparators(m_registry->fileName()));
    return std::nullopt;
}

bool Configuration::save(bool user_edit)
{
    const std::optional<QString> failure = write_store(user_edit);
    if (!failure)
        return true;
    // The box that tells of the unread store at start says this save's failure too.
    if (integration::is_shutting_down(m_window.data()) || (m_unreadStore && m_unreadListNotice))
        return false;
    QMessageBox::critical(m_window.data(), QStringLiteral("Error"), QString::fromUtf8(SAVE_ERROR_PREFIX) + *failure);
    return false;
}

bool Configuration::save_config()
{
    return save(false);
}

bool Configuration::save_user_edit()
{
    return save(true);
}

void Configuration::toggle_sleep(int state)
{
    // Only 2 turns it on; 0 and 1 both turn it off.
    m_config.auto_sleep = state == 2;
    save_config();
}

// Leaves an empty list behind, so each warning is handed out once.
QStringList Configuration::take_load_warnings()
{
    return std::exchange(m_loadWarnings, {});
}

std::optional<QString> Configuration::take_unread_list_notice()
{
    return std::exchange(m_unreadListNotice, std::nullopt);
}

} // namespace korvane::accounts
