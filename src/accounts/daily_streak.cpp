/*
 * Counts consecutive local days by comparing the stored date with the clock's date, so the number
 * of timer calls has no influence on the result. update_streak recounts for today, and
 * schedule_streak_midnight starts a loop in which on_midnight recounts and schedules again. The
 * date and the count live in the shared Configuration and are saved together.
 */
#include "accounts/daily_streak.h"

#include "accounts/configuration.h"

#include <QLabel>
#include <QTimer>

#include <limits>

namespace korvane::accounts {

int next_streak_count(const std::optional<QString>& last_date, int stored_count, QDate today)
{
    if (!last_date || last_date->isEmpty())
        return 1;
    const QDate last = QDate::fromString(*last_date, QLatin1String(STREAK_DATE_READ_FORMAT));
    if (!last.isValid())
        return 1;
    // From 31 January to 1 February the distance is 1, so 6 becomes 7; two days apart, or a stored
    // date after today, restarts at 1.
    switch (last.daysTo(today)) {
    case 0:
        return stored_count;
    case 1:
        return stored_count < std::numeric_limits<int>::max() ? stored_count + 1 : 1;
    default:
        return 1;
    }
}

std::chrono::milliseconds time_until_next_local_midnight(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime next = local.date().addDays(1).startOfDay(Qt::LocalTime);
    return std::chrono::milliseconds(local.msecsTo(next));
}

void DailyStreak::single_shot_timer(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback)
{
    QTimer::singleShot(delay, context, std::move(callback));
}

DailyStreak::DailyStreak(Configuration& configuration, QLabel* streak_label, QObject* parent, Clock clock,
    Scheduler scheduler)
    : QObject(parent),
      m_configuration(configuration),
      m_streakLabel(streak_label),
      m_clock(std::move(clock)),
      m_scheduler(std::move(scheduler))
{
}

DailyStreak::~DailyStreak() = default;

void DailyStreak::update_streak()
{
    const QDate today = m_clock().toLocalTime().date();
    Config& config = m_configuration.config();
    // Computed before the next line replaces the date it is measured from; afterwards the distance
    // would be 0 and the count would stand still.
    const int streak = next_streak_count(config.last_streak_date, config.streak_count, today);
    config.last_streak_date = today.toString(QLatin1String(STREAK_DATE_FORMAT));
    config.streak_count = streak;
    m_configuration.save_config();
    if (m_streakLabel)
        m_streakLabel->setText(QString::number(streak));
}

void DailyStreak::schedule_streak_midnight()
{
    // Only the timer's own call schedules the next one, so one is pending at any time.
    m_scheduler(time_until_next_local_midnight(m_clock()), this, [this] { on_midnight(); });
}

void DailyStreak::on_midnight()
{
    // If the timer fires shortly before midnight, the date is unchanged, so the count stays and
    // the new timer covers the remainder.
    update_streak();
    schedule_streak_midnight();
}

} // namespace korvane::accounts
