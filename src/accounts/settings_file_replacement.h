#pragma once

// Saving the store's INI file whole or not at all. Qt's INI writer replaces the file with a cut
// copy when the disk is full or a size limit stops its writes, and reports no error; so the file is
// never handed to the writer. The writer makes its changes on a copy beside the file, the copy is
// read back through a store that has never seen it, and only a copy that holds every key with its
// value takes the file's place, in one rename.

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace korvane::accounts {

// Every key of a store with its value, as a store reading it back from its file would give it.
using StoredValues = QMap<QString, QVariant>;

// The store's keys and values; numbers and booleans as the text that the INI file holds for them.
[[nodiscard]] StoredValues stored_values(const QSettings& store);

// Replaces the INI file `path` (the target's file when `path` is a symbolic link, so that the link
// stays) with the file as it is now, changed by `write` (the copy's store is handed to it).
// nullopt once the file holds every key that was meant to be written; otherwise what failed, and
// the file is left as it was.
[[nodiscard]] std::optional<QString> replace_settings_file(
    const QString& path, const std::function<void(QSettings&)>& write);

} // namespace korvane::accounts
