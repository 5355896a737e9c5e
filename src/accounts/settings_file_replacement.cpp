#include "accounts/settings_file_replacement.h"

#include "accounts/file_writing.h"
#include "accounts/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace korvane::accounts {

namespace {

namespace fs = std::filesystem;

// Every failure leaves the file as it was; the texts say so.
const QString LEFT_AS_IT_WAS = QStringLiteral("; fișierul a rămas cum era.");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString text_of(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

// The file that a save replaces: the settings file itself while nothing is at its path, or the
// regular file it is or leads to.
struct SaveTarget {
    QString file;
    bool exists = false;
    // Why there is nothing a save may replace.
    std::optional<QString> problem;
};

SaveTarget save_target(const QString& path)
{
    const SettingsFilePlace place = find_settings_file(path);
    switch (place.kind) {
    case SettingsFilePlace::Kind::nothing:
        return {place.file, false, std::nullopt};
    case SettingsFilePlace::Kind::regular_file:
        return {place.file, true, std::nullopt};
    case SettingsFilePlace::Kind::inaccessible:
        return {{}, false, QStringLiteral("%1 nu a putut fi citit (%2)").arg(shown(path), place.cause) + LEFT_AS_IT_WAS};
    case SettingsFilePlace::Kind::unreachable:
        return {{}, false, QStringLiteral("%1 duce la un fișier care nu poate fi găsit; nu am scris nimic.").arg(shown(path))};
    case SettingsFilePlace::Kind::irregular:
        break;
    }
    return {{}, false, QStringLiteral("%1 nu este un fișier obișnuit.").arg(shown(path))};
}

// A file of this save alone beside the one it is to replace, under a name nothing else uses; it
// is removed at the end unless it took that file's place.
class SideFile {
public:
    explicit SideFile(QString beside) : m_beside(std::move(beside)) {}
    ~SideFile()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    [[nodiscard]] const QString& path() const { return m_path; }

    // Made new, never over something already there, with the permissions of the file it replaces.
    [[nodiscard]] std::optional<QString> create(const QByteArray& content, const std::optional<QFileDevice::Permissions>& permissions)
    {
        const QString path = fresh_name();
        QFile file(path);
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
        if (!(permissions ? file.open(mode, *permissions) : file.open(mode)))
            return file.errorString();
        m_path = path;
        return write_all(file, content);
    }

    [[nodiscard]] std::optional<QString> move_to_fresh_name()
    {
        const QString path = fresh_name();
        if (const std::optional<QString> error = rename(m_path, path))
            return error;
        m_path = path;
        return std::nullopt;
    }

    // A reader that knows the file by its size and time (Qt's stores keep what they read so) must
    // not take it for the one it replaces, written in the same millisecond.
    void be_newer_than(const QDateTime& replaced) const
    {
        QFile file(m_path);
        if (!replaced.isValid() || !file.open(QIODevice::ReadOnly)
            || file.fileTime(QFileDevice::FileModificationTime) > replaced)
            return;
        // At worst the file keeps its own time.
        static_cast<void>(file.setFileTime(replaced.addMSecs(1), QFileDevice::FileModificationTime));
    }

    // Renames itself over `file` in one step; from then on it is that file.
    [[nodiscard]] std::optional<QString> take_place_of(const QString& file)
    {
        if (const std::optional<QString> error = rename(m_path, file))
            return error;
        m_path.clear();
        return std::nullopt;
    }

private:
    [[nodiscard]] QString fresh_name() const
    {
        return m_beside + QStringLiteral(".saving-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    static std::optional<QString> rename(const QString& from, const QString& to)
    {
        std::error_code error;
        fs::rename(QFileInfo(from).filesystemAbsoluteFilePath(), QFileInfo(to).filesystemAbsoluteFilePath(), error);
        return error ? std::optional<QString>(text_of(error)) : std::nullopt;
    }

    QString m_beside;
    QString m_path;
};

QVariant as_stored(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QVariant(value.toString());
    default:
        return value;
    }
}

} // namespace

StoredValues stored_values(const QSettings& store)
{
    StoredValues values;
    for (const QString& key : store.allKeys())
        values.insert(key, as_stored(store.value(key)));
    return values;
}

std::optional<QString> replace_settings_file(const QString& path, const std::function<void(QSettings&)>& write)
{
    const SaveTarget target = save_target(path);
    if (target.problem)
        return target.problem;

    // The copy starts as the file is now, so that keys this program does not know stay.
    QByteArray content;
    std::optional<QFileDevice::Permissions> permissions;
    QDateTime replacedAt;
    if (target.exists) {
        // A file the user may not write stays as it is, as Qt's own writer leaves it.
        QFile file(target.file);
        if (!file.open(QIODevice::ReadWrite))
            return QStringLiteral("nu am putut scrie în %1 (%2)").arg(shown(path), file.errorString()) + LEFT_AS_IT_WAS;
        content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return QStringLiteral("%1 nu a putut fi citit (%2)").arg(shown(path), file.errorString()) + LEFT_AS_IT_WAS;
        permissions = file.permissions();
        replacedAt = file.fileTime(QFileDevice::FileModificationTime);
    } else if (!QDir().mkpath(QFileInfo(target.file).absolutePath())) {
        return QStringLiteral("nu am putut crea dosarul %1.").arg(shown(QFileInfo(target.file).absolutePath()));
    }

    SideFile copy(target.file);
    if (const std::optional<QString> error = copy.create(content, permissions))
        return QStringLiteral("nu am putut face o copie nouă a fișierului %1 lângă el (%2)").arg(shown(path), *error)
            + LEFT_AS_IT_WAS;
    const QString notWritten = QStringLiteral("copia nouă a fișierului %1 nu a putut fi scrisă").arg(shown(path));
    StoredValues meant;
    {
        QSettings store(copy.path(), QSettings::IniFormat);
        if (store.status() == QSettings::AccessError)
            return notWritten + LEFT_AS_IT_WAS;
        write(store);
        meant = stored_values(store);
        store.sync();
        if (store.status() == QSettings::AccessError)
            return notWritten + LEFT_AS_IT_WAS;
    }

    // A store that has met a file keeps what it wrote there in memory, whatever reached the disk;
    // under a name no store has met, the copy is read from the disk.
    if (const std::optional<QString> error = copy.move_to_fresh_name())
        return notWritten + QStringLiteral(" (%1)").arg(*error) + LEFT_AS_IT_WAS;
    {
        const QSettings readBack(copy.path(), QSettings::IniFormat);
        if (readBack.status() == QSettings::AccessError || stored_values(readBack) != meant)
            return notWritten + QStringLiteral(" întreagă") + LEFT_AS_IT_WAS;
    }
    copy.be_newer_than(replacedAt);
    if (const std::optional<QString> error = copy.take_place_of(target.file))
        return QStringLiteral("copia nouă nu a putut lua locul fișierului %1 (%2)").arg(shown(path), *error) + LEFT_AS_IT_WAS;
    return std::nullopt;
}

} // namespace korvane::accounts
