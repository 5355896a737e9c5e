#pragma once

// One event of the activity log in its two forms, and the rules that make them.

#include <QString>
#include <QStringView>

namespace korvane::accounts {

struct ActivityEntry {
    // One line of rich text for the log viewer.
    QString html;
    // The line of the log files and the clipboard: "[stamp] [LABEL] [account] message".
    QString plain;

    friend bool operator==(const ActivityEntry&, const ActivityEntry&) = default;
};

// "INFO", "WAITING", "SUCCESS", "WARNING" or "ERROR" for the level names info, waiting, success,
// warning and error, matched exactly; any other name is logged as "INFO".
[[nodiscard]] QString log_level_label(QStringView level);

// The colour of a label; a label that is not one of the five gets the colour of "INFO".
[[nodiscard]] QString log_label_color(QStringView label);

// The time stamp form of entries and lines.
inline constexpr QStringView LOG_TIMESTAMP_FORMAT = u"yyyy-MM-dd HH:mm:ss";
// The date form of the file names and the views.
inline constexpr QStringView LOG_DATE_FORMAT = u"yyyy-MM-dd";

// The most characters (code points) of a line that an entry shows; a longer line shows that many
// and "…". The program writes no such line, only a damaged or hand-made file holds one, and the
// file keeps it whole.
inline constexpr qsizetype LONGEST_SHOWN_LINE = 4000;

namespace detail {

// The entry for a stamp, label, message and account (empty: none), as the writer and the reader
// of the log files both make it. The plain form takes them unchanged but for line and paragraph
// breaks, which it blanks as the writer does.
[[nodiscard]] ActivityEntry build_activity_entry(const QString& full_timestamp, const QString& label,
    const QString& message, const QString& account = QString());

// White space removed at both ends: the one trim of log texts, for the writer and the reader.
[[nodiscard]] QString trim_log_text(const QString& value);

// Every CR, LF, line separator (U+2028) and paragraph separator (U+2029) made a blank, then
// trimmed as above: one line of text.
[[nodiscard]] QString to_one_line(const QString& value);

// to_one_line, then &, <, >, " and ' escaped for HTML, and the two characters that the viewer's
// document takes for frame marks (U+FDD0, U+FDD1) shown as U+FFFD: one entry stays one block.
[[nodiscard]] QString sanitize_log_text(const QString& value);

// `line` cut after LONGEST_SHOWN_LINE code points, never inside a surrogate pair, with "…"
// after it; the same text when it is not longer.
[[nodiscard]] QString shown_line(const QString& line);

} // namespace detail

} // namespace korvane::accounts
