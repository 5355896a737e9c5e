#pragma once

#include "accounts/activity_entry.h"
#include "accounts/activity_views.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <concepts>
#include <functional>

namespace korvane::accounts {

// The folder "logs" of the configuration folder, which holds the log files.
[[nodiscard]] QString logs_dir_in(const QString& config_dir);

// What the log hands each new user-visible entry to while the log viewer is shown.
class ActivityLogViewer {
public:
    virtual ~ActivityLogViewer() = default;
    virtual void append_log_html(const QString& html) = 0;

protected:
    ActivityLogViewer() = default;
    ActivityLogViewer(const ActivityLogViewer&) = default;
    ActivityLogViewer& operator=(const ActivityLogViewer&) = default;
};

// The program's one activity log. Every entry goes to the day's diagnostic file; a user-visible
// one also to the activity file, to the list of this run's last 300 entries and to the viewer
// while it is visible. Both files are named after the date the log was made, for the whole run.
// Writing never fails towards the caller: a file that cannot be written is skipped. GUI thread only.
class ActivityLog {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr qsizetype SESSION_LIMIT = 300;

    // Makes `logs_dir` with its missing parents (a folder that cannot be made only costs the file
    // writes) and names the two files after the clock's date now.
    explicit ActivityLog(QString logs_dir, Clock clock = &QDateTime::currentDateTime);
    // One log per run: a copy would write the same files with a session list of its own.
    ActivityLog(const ActivityLog&) = delete;
    ActivityLog& operator=(const ActivityLog&) = delete;

    // `level` is a level name (info, waiting, success, warning, error; others log as INFO) and
    // `account` the nickname concerned, empty for none.
    void add_log(const QString& message, const QString& level = QStringLiteral("info"),
        const QString& account = QString(), bool user_visible = true);

    [[nodiscard]] const QString& logs_dir() const { return m_logsDir; }
    [[nodiscard]] const QString& current_log_file() const { return m_logFile; }
    [[nodiscard]] const QString& current_activity_file() const { return m_activityFile; }

    // This run's user-visible entries, oldest first.
    [[nodiscard]] const QList<ActivityEntry>& activity_logs() const { return m_activityLogs; }
    // Empties this run's entries; the files keep theirs.
    void clear_logs() { m_activityLogs.clear(); }

    // The local date now, by the log's clock: the day of the Today view, which after midnight is
    // no longer the day that names this run's files.
    [[nodiscard]] QDate today() const;
    // The entries of a view, oldest first: a copy of this run's, today's file merged with them, or
    // a saved day's (empty for a date of another shape, a missing or an unreadable file).
    [[nodiscard]] QList<ActivityEntry> get_activity_entries(const ActivityView& view = {}) const;
    // The saved days in `logs_dir` other than today, newest first.
    [[nodiscard]] QStringList list_activity_dates() const;

    // The viewer to tell about new entries; forgotten by itself once it is destroyed.
    template <typename Viewer>
        requires std::derived_from<Viewer, QWidget> && std::derived_from<Viewer, ActivityLogViewer>
    void set_viewer(Viewer* viewer)
    {
        m_viewerWidget = viewer;
        m_viewer = viewer;
    }
    [[nodiscard]] QWidget* viewer() const { return m_viewerWidget.data(); }

private:
    void hand_to_viewer(const ActivityEntry& entry);

    Clock m_clock;
    QString m_logsDir;
    QString m_logFile;
    QString m_activityFile;
    QList<ActivityEntry> m_activityLogs;
    // The same object twice: the widget pointer tells whether it still exists.
    QPointer<QWidget> m_viewerWidget;
    ActivityLogViewer* m_viewer = nullptr;
};

} // namespace korvane::accounts
