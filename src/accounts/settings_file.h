#pragma once

// The settings store's own file, where it has one (an INI file on Linux; Windows keeps the store in
// the registry).

#include <QByteArray>
#include <QString>

#include <optional>

class QSettings;

namespace korvane::accounts {

// The file that the native user-scope store of `organization` / `application` reads and writes,
// found without opening it; empty where the native store is no file.
[[nodiscard]] QString native_settings_file(const QString& organization, const QString& application);

// Something other than a regular file (a folder, a FIFO, a device) is at the path. Opening such a
// settings file could block for good (a FIFO waits for a writer), so it is never opened.
[[nodiscard]] bool is_irregular_file(const QString& path);

// Qt's INI writer can replace the file with a cut one when the disk is full and still report no
// error. Made before a flush, this keeps the file's content; confirm() reads the file back after
// the flush and, when it is cut, puts the earlier content back.
class SettingsFileBackup {
public:
    explicit SettingsFileBackup(const QSettings& store);

    // nullopt when the file ends whole and holds an entry for every key of the store (always, for
    // a store that is no file); otherwise what went wrong, once the earlier content is back where
    // it can be.
    [[nodiscard]] std::optional<QString> confirm(QSettings& store) const;

private:
    enum class Earlier { none, kept, unknown };

    QString m_path;
    Earlier m_earlier = Earlier::none;
    QByteArray m_content;
};

} // namespace korvane::accounts
