#include "accounts/configuration.h"

#include "accounts/account_list_json.h"
#include "accounts/json_text_writer.h"
#include "accounts/legacy_account_list.h"
#include "accounts/password_migration.h"
#include "accounts/record_normalisation.h"
#include "accounts/settings_file.h"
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
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QStringLiteral(", "));
    return stored.toString();
}

QString describe(QSettings::Status status, const QString& location)
{
    if (status == QSettings::FormatError)
        return QStringLiteral("formatul setărilor din %1 nu este valid.").arg(location);
    // An access error names no cause: a refused write and a full disk report the same.
    return QStringLiteral("nu am putut scrie în %1.").arg(location);
}

// The first file that the store in `file` would open and that is no regular file.
std::optional<QString> irregular_store_file(const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    for (const QString& path : files_opened_by_store(file)) {
        if (is_irregular_file(path))
            return path;
    }
    return std::nullopt;
}

} // namespace

QString settings_store_file()
{
    return native_settings_file(organization_name(), QString::fromLatin1(APPLICATION_NAME));
}

std::unique_ptr<QSettings> open_settings_store()
{
    const QString file = settings_store_file();
    if (file.isEmpty()) {
        return std::make_unique<QSettings>(
            QSettings::NativeFormat, QSettings::UserScope, organization_name(), QString::fromLatin1(APPLICATION_NAME));
    }
    if (irregular_store_file(file))
        return nullptr;
    // The store's own file alone: the native store would also read its organisation's file and the
    // system's as fallbacks, which the program never needs and any of which could block the opening.
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

Configuration::Configuration(QWidget* window) : m_window(window), m_settings(open_settings_store()) {}

Configuration::~Configuration() = default;

Config& Configuration::load_config()
{
    m_config = Config{};
    m_holdStoredList = false;
    m_unreadListNotice.reset();
    // A store that cannot be opened loads as one that cannot be read: the defaults.
    if (!m_settings)
        return m_config;

    AccountList accounts = read_account_list_from_store();
    if (accounts.empty() && m_settings->contains(QLatin1String(settings_key::LEGACY_ACCOUNTS))) {
        print_diagnostic("[INFO] Se migrează conturile din formatul vechi.");
        accounts = read_legacy_account_list(m_settings->value(QLatin1String(settings_key::LEGACY_ACCOUNTS)));
    }

    m_config.accounts = std::move(accounts);
    read_settings_keys(*m_settings, m_config);

    bool schemaChange = false;
    for (const AccountRecordPtr& record : m_config.accounts)
        schemaChange = normalise_record(*record) || schemaChange;

    migrate_passwords_to_keyring();
    if (schemaChange)
        save_config();
    if (m_holdStoredList)
        m_listAtLastSave = write_account_list(m_config.accounts).value_or(std::string());
    return m_config;
}

AccountList Configuration::read_account_list_from_store()
{
    const QString text = stored_text(m_settings->value(QLatin1String(settings_key::ACCOUNTS_JSON), QStringLiteral("[]")));
    AccountListReading reading = read_account_list(text.toStdString());
    switch (reading.outcome) {
    case AccountListReading::Outcome::Unparsable:
        print_diagnostic("[WARN] Eroare la parsarea JSON pentru conturi. Folosim o listă goală.");
        // The only home of its data: kept whole, with whatever passwords earlier versions put in it.
        set_aside_unreadable(text.toUtf8(),
            QStringLiteral("The saved account list could not be read, so the list starts empty."),
            QStringLiteral("Its text was kept as it was, passwords of earlier versions included, in \"%1\"; "
                           "delete that file once its accounts are back."),
            QStringLiteral("The accounts are not lost: the list's text was kept as it was in \"%1\". It may hold "
                           "passwords of earlier versions; delete that file once its accounts are back."));
        break;
    case AccountListReading::Outcome::NotAList:
        print_diagnostic("[WARN] 'accounts_json' nu conține o listă validă. Se resetează.");
        set_aside_unreadable(text.toUtf8(),
            QStringLiteral("The saved account list is not a list, so the list starts empty."),
            QStringLiteral("Its text was kept in \"%1\"."),
            QStringLiteral("The accounts are not lost: the list's text was kept in \"%1\"."));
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
    if (migrate_legacy_passwords(m_config.accounts))
        save_config();
}

std::optional<QString> Configuration::write_store(bool user_edit)
{
    // A store's status keeps its first error; a fresh one tells whether this save gets through.
    if (!m_settings || m_settings->status() != QSettings::NoError)
        m_settings = open_settings_store();
    if (!m_settings) {
        const QString file = settings_store_file();
        return QStringLiteral("%1 nu este un fișier obișnuit.")
            .arg(QDir::toNativeSeparators(irregular_store_file(file).value_or(file)));
    }

    SettingsFileBackup backup(*m_settings);
    write_settings_keys(*m_settings, m_config);
    const std::optional<std::string> accountsJson = write_account_list(m_config.accounts);
    if (!accountsJson)
        return QStringLiteral("lista de conturi conține valori care nu pot fi scrise ca text JSON.");
    if (m_holdStoredList && user_edit && *accountsJson != m_listAtLastSave) {
        m_holdStoredList = false;
        m_unreadListNotice.reset();
    }
    if (m_holdStoredList) {
        m_listAtLastSave = *accountsJson;
    } else {
        m_settings->setValue(QLatin1String(settings_key::ACCOUNTS_JSON), QString::fromStdString(*accountsJson));
        if (m_settings->contains(QLatin1String(settings_key::LEGACY_ACCOUNTS)))
            m_settings->remove(QLatin1String(settings_key::LEGACY_ACCOUNTS));
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return describe(m_settings->status(), QDir::toNativeSeparators(m_settings->fileName()));
    if (std::optional<QString> cut = backup.confirm(*m_settings)) {
        // The store's own copy no longer matches its file.
        m_settings = open_settings_store();
        return cut;
    }
    return std::nullopt;
}

void Configuration::save(bool user_edit)
{
    const std::optional<QString> failure = write_store(user_edit);
    if (!failure || integration::is_shutting_down(m_window.data()))
        return;
    QMessageBox::critical(m_window.data(), QStringLiteral("Error"), QString::fromUtf8(SAVE_ERROR_PREFIX) + *failure);
}

void Configuration::save_config()
{
    save(false);
}

void Configuration::save_user_edit()
{
    save(true);
}

void Configuration::toggle_sleep(int state)
{
    m_config.auto_sleep = state == 2;
    save_config();
}

QStringList Configuration::take_load_warnings()
{
    return std::exchange(m_loadWarnings, {});
}

std::optional<QString> Configuration::take_unread_list_notice()
{
    return std::exchange(m_unreadListNotice, std::nullopt);
}

} // namespace korvane::accounts
