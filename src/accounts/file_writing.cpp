/*
 * Hands the buffer to the unbuffered file in as many calls as it takes, moving on by what each
 * call accepted.
 */
#include "accounts/file_writing.h"

namespace korvane::accounts {

std::optional<QString> write_all(QFile& file, const QByteArray& bytes)
{
    Q_ASSERT(file.openMode().testFlag(QIODevice::Unbuffered));
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        // Zero counts as failure too, or the loop would never end.
        if (step <= 0)
            return file.errorString();
        written += static_cast<qsizetype>(step);
    }
    return std::nullopt;
}

} // namespace korvane::accounts
