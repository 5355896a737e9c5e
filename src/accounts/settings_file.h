#pragma once

// The settings store's own file, where it has one (an INI file on Linux; Windows keeps the store in
// the registry).

#include <QSettings>
#include <QString>

#include <memory>

namespace korvane::accounts {

// The file that the native user-scope store of `organization` / `application` reads and writes,
// found without opening any file; empty where the native store is no file.
[[nodiscard]] QString native_settings_file(const QString& organization, const QString& application);

// Something other than a regular file (a folder, a FIFO, a device) is at the path. Opening such a
// settings file could block for good (a FIFO waits for a writer), so it is never opened.
[[nodiscard]] bool is_irregular_file(const QString& path);

// What stands at the store's path, told apart once for the reading and for every save.
struct SettingsFilePlace {
    enum class Kind {
        // Nothing at all, not even a link: the store holds nothing yet.
        nothing,
        // A regular file, at the path itself or at the end of its links.
        regular_file,
        // The path cannot be looked at (a folder above it that may not be searched).
        inaccessible,
        // A link that leads nowhere (or round in a loop).
        unreachable,
        // A folder, a FIFO, a device, directly or through links.
        irregular,
    };
    Kind kind = Kind::nothing;
    // The file a save replaces: the absolute path where nothing is, or the regular file itself,
    // links resolved. Empty otherwise.
    QString file;
    // Why it is not a regular file, in a few words; empty for the first two kinds.
    QString cause;
};

[[nodiscard]] SettingsFilePlace find_settings_file(const QString& path);

// What the start found in the store's file.
struct SettingsFileReading {
    // The store as read from the file: empty when nothing is stored there yet. Null when the file
    // could not be read, and then nothing may be written over it, since what it holds is unknown.
    std::unique_ptr<QSettings> store;
    // Why it could not be read, in a few words.
    QString cause;
};

// Reads the store kept in the INI file `path`. Only a path where nothing is (no file, no link) or
// a regular file that reads whole, directly or through symbolic links, counts as read: a folder, a
// FIFO, a link that leads nowhere, a file or folder that may not be read do not.
[[nodiscard]] SettingsFileReading read_settings_file(const QString& path);

} // namespace korvane::accounts
