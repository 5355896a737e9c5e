#include "accounts/activity_log.h"

#include "accounts/activity_reading.h"
#include "integration/core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>
#include <utility>

namespace korvane::accounts {

namespace {

// One open, append and close per line, so no handle stays open between entries.
void append_line(const QString& path, const QByteArray& line)
{
    // Only a regular file, or none yet: a folder in its place fails the open below, but a pipe or
    // a device would block it, or take the line somewhere else.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line); // a short or failed write is skipped like a failed open
}

QString joined(const QString& folder, const QString& name)
{
    return QString::fromStdString(integration::path_join(folder.toStdString(), name.toStdString()));
}

} // namespace

QString logs_dir_in(const QString& config_dir)
{
    return joined(config_dir, QStringLiteral("logs"));
}

ActivityLog::ActivityLog(QString logs_dir, Clock clock) : m_clock(std::move(clock)), m_logsDir(std::move(logs_dir))
{
    QDir().mkpath(m_logsDir);
    const QString startDate = m_clock().date().toString(LOG_DATE_FORMAT);
    m_logFile = joined(m_logsDir, QStringLiteral("korvane-") + startDate + QStringLiteral(".log"));
    m_activityFile = joined(m_logsDir, QStringLiteral("activity-") + startDate + QStringLiteral(".log"));
}

void ActivityLog::add_log(const QString& message, const QString& level, const QString& account, bool user_visible)
{
    const QString label = log_level_label(level);
    const QString stamp = m_clock().toString(LOG_TIMESTAMP_FORMAT);
    // A line break in the account would split the entry over two lines, like one in the message.
    ActivityEntry entry =
        detail::build_activity_entry(stamp, label, detail::to_one_line(message), detail::to_one_line(account));

    // Written as bytes: the line end is CR LF on every system, as the files are read on Windows.
    const QByteArray line = entry.plain.toUtf8() + QByteArrayLiteral("\r\n");
    append_line(m_logFile, line);
    if (!user_visible)
        return;
    append_line(m_activityFile, line);

    // The files keep a line longer than an entry shows whole; this run's entry is cut as reading
    // it back cuts it, so the Today view takes both for the same entry.
    if (detail::shown_line(entry.plain) != entry.plain) {
        if (std::optional<ActivityEntry> shown = parse_activity_line(entry.plain))
            entry = std::move(*shown);
    }

    m_activityLogs.append(entry);
    if (m_activityLogs.size() > SESSION_LIMIT)
        m_activityLogs.remove(0, m_activityLogs.size() - SESSION_LIMIT);
    hand_to_viewer(entry);
}

QDate ActivityLog::today() const
{
    return m_clock().date();
}

QList<ActivityEntry> ActivityLog::get_activity_entries(const ActivityView& view) const
{
    switch (view.mode) {
    case ActivityViewMode::Session:
        return m_activityLogs;
    case ActivityViewMode::Today:
        return detail::merge_today_entries(
            read_activity_file(m_logsDir, today().toString(LOG_DATE_FORMAT)), m_activityLogs);
    case ActivityViewMode::Day:
        break;
    }
    return read_activity_file(m_logsDir, view.date);
}

QStringList ActivityLog::list_activity_dates() const
{
    return accounts::list_activity_dates(m_logsDir, today().toString(LOG_DATE_FORMAT));
}

void ActivityLog::hand_to_viewer(const ActivityEntry& entry)
{
    const QWidget* const widget = m_viewerWidget.data();
    if (widget == nullptr) {
        m_viewer = nullptr;
        return;
    }
    if (!widget->isVisible())
        return;
    try {
        m_viewer->append_log_html(entry.html);
    } catch (const std::exception&) {
        // Logging never fails its caller, whatever the viewer does.
    }
}

} // namespace korvane::accounts
