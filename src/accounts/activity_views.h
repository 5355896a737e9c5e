#pragma once

// The views of the log viewer and how their entries are put together and written out.

#include "accounts/activity_entry.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

namespace korvane::accounts {

// No view shows more than this many entries, the newest ones.
inline constexpr qsizetype ACTIVITY_VIEW_LIMIT = 800;

enum class ActivityViewMode {
    // This run's entries.
    Session,
    // Today's activity file followed by this run's entries that it does not hold.
    Today,
    // The activity file of one saved day.
    Day,
};

struct ActivityView {
    ActivityViewMode mode = ActivityViewMode::Session;
    // YYYY-MM-DD: the day of a Day view; the Today view's item keeps the day it was listed on.
    QString date;

    friend bool operator==(const ActivityView&, const ActivityView&) = default;
};

// What a view without entries shows.
inline constexpr QStringView NO_ACTIVITY_HTML =
    u"<div style=\"color:#858b95; padding:12px;\">No activity was found for this view.</div>";

// The entries' HTML one after the other, or NO_ACTIVITY_HTML for none.
[[nodiscard]] QString entries_to_html(const QList<ActivityEntry>& entries);

// The entries' plain lines joined by line feeds, without one at the end; empty for none.
[[nodiscard]] QString entries_to_plain_text(const QList<ActivityEntry>& entries);

namespace detail {

// The Today view: the file's entries, then this run's, each `plain` text once (its first
// occurrence) and none with an empty one; the newest ACTIVITY_VIEW_LIMIT of them.
[[nodiscard]] QList<ActivityEntry> merge_today_entries(const QList<ActivityEntry>& file_entries,
    const QList<ActivityEntry>& session_entries);

} // namespace detail

} // namespace korvane::accounts

Q_DECLARE_METATYPE(korvane::accounts::ActivityView)
