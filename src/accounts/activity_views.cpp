/*
 * Joins activity entries into one HTML or plain text for a view, and merges the entries of a day's
 * file with those of the running program into one list without duplicates.
 */
#include "accounts/activity_views.h"

#include <QSet>
#include <QStringList>

namespace korvane::accounts {

QString entries_to_html(const QList<ActivityEntry>& entries)
{
    if (entries.isEmpty())
        return NO_ACTIVITY_HTML.toString();
    QString html;
    for (const ActivityEntry& entry : entries)
        html += entry.html;
    return html;
}

QString entries_to_plain_text(const QList<ActivityEntry>& entries)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (const ActivityEntry& entry : entries)
        lines.append(entry.plain);
    return lines.join(QLatin1Char('\n'));
}

namespace detail {

QList<ActivityEntry> merge_today_entries(const QList<ActivityEntry>& file_entries,
    const QList<ActivityEntry>& session_entries)
{
    QList<ActivityEntry> merged;
    QSet<QString> seen;
    // One set of seen texts serves both calls, so a session entry that the file already holds is
    // skipped.
    const auto take = [&](const QList<ActivityEntry>& entries) {
        for (const ActivityEntry& entry : entries) {
            if (entry.plain.isEmpty() || seen.contains(entry.plain))
                continue;
            seen.insert(entry.plain);
            merged.append(entry);
        }
    };
    take(file_entries);
    take(session_entries);
    // The surplus goes from the front: 800 file entries and 5 new ones make 805, so the first 5
    // are removed.
    if (merged.size() > ACTIVITY_VIEW_LIMIT)
        merged.remove(0, merged.size() - ACTIVITY_VIEW_LIMIT);
    return merged;
}

} // namespace detail

} // namespace korvane::accounts
