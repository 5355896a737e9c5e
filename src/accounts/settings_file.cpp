#include "accounts/settings_file.h"

#include "accounts/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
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
    // Qt names a store's file only once the store is open, and opening reads it. The organisation's
    // own store (no application) reads only a file that the full store reads too, and lies beside
    // the full store's folder: "<path>/<organization>.conf" and "<path>/<organization>/<application>.conf".
    const QSettings organizationStore(QSettings::NativeFormat, QSettings::UserScope, organization);
    const QFileInfo organizationFile(organizationStore.fileName());
    return organizationFile.dir().filePath(
        organizationFile.completeBaseName() + QLatin1Char('/') + application + QLatin1Char('.') + organizationFile.suffix());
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
}

std::optional<QString> SettingsFileBackup::confirm(QSettings& store) const
{
    if (m_path.isEmpty() || file_holds_keys(m_path, plain_keys_of_own_file(store)))
        return std::nullopt;

    QFile file(m_path);
    std::optional<QString> putBackError;
    switch (m_earlier) {
    case Earlier::none:
        if (!file.remove())
            putBackError = file.errorString();
        break;
    case Earlier::kept:
        // In place: the replace freed the earlier file's room, and truncating frees the cut file's,
        // so the earlier content fits again even on a full disk.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            putBackError = file.errorString();
        else
            putBackError = write_all(file, m_content);
        break;
    case Earlier::unknown:
        putBackError = QStringLiteral("conținutul de dinainte nu a putut fi citit");
        break;
    }
    const QString shown = QDir::toNativeSeparators(m_path);
    if (putBackError)
        return QStringLiteral("%1 nu a putut fi scris întreg și nu a putut fi readus cum era (%2).").arg(shown, *putBackError);
    return QStringLiteral("%1 nu a putut fi scris întreg; a rămas cum era înainte de salvare.").arg(shown);
}

} // namespace korvane::accounts
