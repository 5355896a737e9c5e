#pragma once

// Reading the activity files back: one line into an entry, the newest entries of a day, the days
// that have a file.

#include "accounts/activity_entry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace korvane::accounts {

// The entry that a line of an activity file holds, read after trimming it, or nullopt for a line
// of another shape. For every line the log writes (unless its message is empty and it names no
// account), the entry's `plain` is the trimmed line.
[[nodiscard]] std::optional<ActivityEntry> parse_activity_line(const QString& line);

// Whether the text has the shape YYYY-MM-DD in ASCII digits, the only date that reaches a path.
// The calendar is not checked: a saved file may carry the month 13.
[[nodiscard]] bool is_activity_date(QStringView date_value);

// "activity-<date>.log" in `logs_dir`.
[[nodiscard]] QString activity_file_path(const QString& logs_dir, const QString& date_value);

// The newest ACTIVITY_VIEW_LIMIT entries of the day's activity file, in file order. Bytes that are
// not UTF-8 read as U+FFFD; CR LF, LF and a lone CR end a line; other lines are skipped. Empty for
// a date of another shape, a missing file, or one that cannot be read to the end of what is needed.
// Reads back from the end of the file only as far as those entries go.
[[nodiscard]] QList<ActivityEntry> read_activity_file(const QString& logs_dir, const QString& date_value);

// The dates of the entries in `logs_dir` named exactly "activity-YYYY-MM-DD.log", without
// `today`, each once, newest first. Empty when the folder cannot be listed.
[[nodiscard]] QStringList list_activity_dates(const QString& logs_dir, const QString& today);

namespace detail {

// Every entry of an activity file's bytes, in order: the whole-file reading.
[[nodiscard]] QList<ActivityEntry> parse_activity_text(QByteArrayView bytes);

// Reads `length` bytes at `offset`; nullopt when that fails.
using ByteRangeReader = std::function<std::optional<QByteArray>(qint64 offset, qint64 length)>;

// The newest `limit` entries, in file order, of a file of `size` bytes, read backwards from its end
// `chunk_size` bytes at a time until they are found. The same entries as the last `limit` of
// parse_activity_text over the whole file; nullopt when a read fails.
[[nodiscard]] std::optional<QList<ActivityEntry>> read_newest_activity_entries(qint64 size,
    const ByteRangeReader& read_at, qsizetype limit, qint64 chunk_size);

// read_activity_file's reading of one file, with its chunk size open to tests.
[[nodiscard]] QList<ActivityEntry> read_activity_file_at(const QString& path, qint64 chunk_size);

inline constexpr qint64 ACTIVITY_READ_CHUNK = 64 * 1024;

} // namespace detail

} // namespace korvane::accounts
