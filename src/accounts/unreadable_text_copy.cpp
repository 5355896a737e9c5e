#include "accounts/unreadable_text_copy.h"

#include "accounts/file_writing.h"

#include <QDir>
#include <QFile>

namespace korvane::accounts {

namespace {
constexpr int MAX_NAME_ATTEMPTS = 100;
}

KeptCopy keep_unreadable_text(const QString& folder, const QByteArray& text, const QDateTime& when)
{
    const QString stem = QStringLiteral("accounts_json-unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString lastError;
    for (int attempt = 1; attempt <= MAX_NAME_ATTEMPTS; ++attempt) {
        const QString name = attempt == 1 ? stem + QStringLiteral(".txt")
                                          : stem + QLatin1Char('-') + QString::number(attempt) + QStringLiteral(".txt");
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        // Unbuffered, so that a failing write reports its own error.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            lastError = file.errorString();
            if (file.exists())
                continue;
            return {QString(), lastError};
        }
        // Owner-only mode bits where the file system has them; on Windows they change no ACL, and
        // the copy relies on the config folder's own access rights.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (const std::optional<QString> error = write_all(file, text)) {
            file.close();
            file.remove();
            return {QString(), *error};
        }
        file.close();
        return {QDir::toNativeSeparators(path), QString()};
    }
    return {QString(), lastError};
}

} // namespace korvane::accounts
