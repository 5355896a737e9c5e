#pragma once

// The settings store's own file, where it has one (an INI file on Linux; Windows keeps the store in
// the registry).

#include "accounts/earlier_file_link.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace korvane::accounts {

// The file that the native user-scope store of `organization` / `application` reads and writes,
// found without opening any file; empty where the native store is no file.
[[nodiscard]] QString native_settings_file(const QString& organization, const QString& application);

// Every file that a store kept in the INI file `path` opens: the file itself, and the lock file that
// Qt's writer takes (and reads, when it is taken) before it replaces the file.
[[nodiscard]] QStringList files_opened_by_store(const QString& path);

// Something other than a regular file (a folder, a FIFO, a device) is at the path. Opening such a
// settings file could block for good (a FIFO waits for a writer), so it is never opened.
[[nodiscard]] bool is_irregular_file(const QString& path);

// Qt's INI writer can replace the file with a cut one when the disk is full or a size limit stops
// its writes, and still report no error. Made before a flush, this keeps the earlier file under a
// second name (a hard link) and its content in memory; confirm() reads the file back after the
// flush and, when it is cut, renames the earlier file back, or where no link could be made writes
// the earlier content back in place.
class SettingsFileBackup {
public:
    explicit SettingsFileBackup(const QSettings& store);
    SettingsFileBackup(const SettingsFileBackup&) = delete;
    SettingsFileBackup& operator=(const SettingsFileBackup&) = delete;

    // nullopt when the file ends whole and holds an entry for every key of the store (always, for
    // a store that is no file); otherwise what went wrong, and whether the file was found to hold
    // its earlier content again.
    [[nodiscard]] std::optional<QString> confirm(QSettings& store);

private:
    enum class Earlier { none, kept, unknown };

    // nullopt once the file is as it was before the save, as read back; otherwise why not.
    [[nodiscard]] std::optional<QString> put_back();
    [[nodiscard]] std::optional<QString> write_back_in_place() const;
    [[nodiscard]] std::optional<QString> differs_from_earlier() const;

    QString m_path;
    Earlier m_earlier = Earlier::none;
    QByteArray m_content;
    std::optional<EarlierFileLink> m_link;
};

} // namespace korvane::accounts
