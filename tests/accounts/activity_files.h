#pragma once

// The activity log's clock and day files as the log, reader and viewer tests prepare and read them.

#include "accounts/activity_log.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

namespace korvane::testing {

// The moment the tests' logs start at: 2024-03-05 07:08:09, local time.
inline const QDateTime START(QDate(2024, 3, 5), QTime(7, 8, 9));

// A clock the test moves by hand.
struct ManualClock {
    QDateTime now = START;
    [[nodiscard]] accounts::ActivityLog::Clock clock()
    {
        return [this] { return now; };
    }
};

// The file's bytes; empty when it cannot be read.
inline QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the whole file, its folder included.
inline void write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace korvane::testing
