#pragma once

// A stored account list that cannot be read is set aside in a file before any save can replace it.

#include <QDateTime>
#include <QString>

namespace korvane::accounts {

struct KeptCopy {
    // The file that now holds the text; empty when none could be written.
    QString path;
    // Why no file could be written.
    QString error;
};

// Writes `text` (UTF-8) to a new file in `folder` named "accounts_json-unreadable-", the time
// "yyyyMMdd-HHmmss" of `when` and ".txt" (with "-2", "-3", ... before ".txt" when that name is
// taken). Never replaces an existing file.
[[nodiscard]] KeptCopy keep_unreadable_text(const QString& folder, const QByteArray& text, const QDateTime& when);

} // namespace korvane::accounts
