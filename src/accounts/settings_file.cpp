#include "accounts/settings_file.h"

#include "accounts/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>
#include <QtGlobal>

namespace korvane::accounts {

namespace {

#ifdef Q_OS_WIN
constexpr bool NATIVE_STORE_IS_A_FILE = false;
#else
constexpr bool NATIVE_STORE_IS_A_FILE = true;
#endif

bool keeps_a_file(const QSettings& store)
{
    return store.format() == QSettings::IniFormat || (store.format() == QSettings::NativeFormat && NATIVE_STORE_IS_A_FILE);
}

// The store's own top-level keys whose name the INI file keeps as it is (no group, no escaped
// character); without fallbacks, keys of the organisation's file are left out.
QStringList plain_keys_of_own_file(QSettings& store)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    const bool fallbacks = store.fallbacksEnabled();
    store.setFallbacksEnabled(false);
    QStringList keys = store.allKeys().filter(plain);
    store.setFallbacksEnabled(fallbacks);
    return keys;
}

// The INI writer ends every entry with a line break and escapes the line breaks inside values, so
// a file cut short either ends inside an entry or lacks the entries after the cut.
bool file_holds_keys(const QString& path, const QStringList& keys)
{
    QFile file(path);
    if (is_irregular_file(path) || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError || (!text.isEmpty() && !text.endsWith('\n')))
        return false;
    for (const QString& key : keys) {
        const QByteArray entry = key.toLatin1() + '=';
        if (!text.startsWith(entry) && !text.contains('\n' + entry))
            return false;
    }
    return true;
}

} // namespace

QString native_settings_file(const QString& organization, const QString& application)
{
    if (!NATIVE_STORE_IS_A_FILE)
        return QString();
    // Qt names a store's file only once the store is open, and opening reads every file of the store,
    // of its organisation and of the system's fallbacks, any of which could block. A store of an
    // organisation that no file belongs to (a fresh random name) opens none and still names the
    // folder: "<path>/<name>.conf", where the store's file is "<path>/<organization>/<application>.conf".
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QUuid::createUuid().toString(QUuid::Id128));
    const QFileInfo probeFile(probe.fileName());
    return probeFile.dir().filePath(
        organization + QLatin1Char('/') + application + QLatin1Char('.') + probeFile.suffix());
}

QStringList files_opened_by_store(const QString& path)
{
    return {path, path + QStringLiteral(".lock")};
}

bool is_irregular_file(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

SettingsFileBackup::SettingsFileBackup(const QSettings& store)
{
    if (!keeps_a_file(store))
        return;
    m_path = store.fileName();
    if (!QFileInfo::exists(m_path))
        return;
    QFile file(m_path);
    if (is_irregular_file(m_path) || !file.open(QIODevice::ReadOnly)) {
        m_earlier = Earlier::unknown;
        return;
    }
    m_content = file.readAll();
    m_earlier = file.error() == QFileDevice::NoError ? Earlier::kept : Earlier::unknown;
    if (m_earlier == Earlier::kept)
        m_link.emplace(m_path);
}

std::optional<QString> SettingsFileBackup::confirm(QSettings& store)
{
    if (m_path.isEmpty() || file_holds_keys(m_path, plain_keys_of_own_file(store)))
        return std::nullopt;

    const QString shown = QDir::toNativeSeparators(m_path);
    const std::optional<QString> putBackError = put_back();
    if (!putBackError)
        return QStringLiteral("%1 nu a putut fi scris întreg; a rămas cum era înainte de salvare.").arg(shown);
    QString text
        = QStringLiteral("%1 nu a putut fi scris întreg și nu a putut fi readus cum era (%2).").arg(shown, *putBackError);
    if (m_link && m_link->made())
        text += QStringLiteral(" Fișierul de dinainte a rămas în %1.").arg(m_link->leave_on_disk());
    return text;
}

std::optional<QString> SettingsFileBackup::put_back()
{
    switch (m_earlier) {
    case Earlier::none: {
        QFile file(m_path);
        if (!file.remove() && file.exists())
            return file.errorString();
        return std::nullopt;
    }
    case Earlier::kept: {
        std::optional<QString> error = m_link->put_back();
        if (error)
            error = write_back_in_place();
        return error ? error : differs_from_earlier();
    }
    case Earlier::unknown:
        break;
    }
    return QStringLiteral("conținutul de dinainte nu a putut fi citit");
}

std::optional<QString> SettingsFileBackup::write_back_in_place() const
{
    // The replace freed the earlier file's room, and truncating frees the cut file's, so the earlier
    // content fits again on a full disk; a size limit below it still cuts it.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return file.errorString();
    return write_all(file, m_content);
}

std::optional<QString> SettingsFileBackup::differs_from_earlier() const
{
    if (is_irregular_file(m_path))
        return QStringLiteral("nu mai este un fișier obișnuit");
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (content != m_content)
        return QStringLiteral("fișierul readus nu mai are conținutul de dinainte");
    return std::nullopt;
}

} // namespace korvane::accounts
