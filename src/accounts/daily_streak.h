#pragma once

// The daily streak: consecutive local calendar days on which the program was started or was
// running when the day began. Kept in the configuration, shown in the header's streak label.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;

namespace korvane::accounts {

class Configuration;

// The stored form of a streak day.
inline constexpr char STREAK_DATE_FORMAT[] = "yyyy-MM-dd";
// What reads as one: month and day may also come without their leading zero.
inline constexpr char STREAK_DATE_READ_FORMAT[] = "yyyy-M-d";

// The streak for `today` after `last_date` with `stored_count` days: unchanged on the same day, one
// more on the next day, and 1 for no date, any other distance (a date after today too), a date
// that does not read or a count that cannot grow.
[[nodiscard]] int next_streak_count(const std::optional<QString>& last_date, int stored_count, QDate today);

// Real time from `now` to the start of the next local calendar day. A night with a clock change
// is an hour shorter or longer; a day that begins after a gap begins at its first moment.
[[nodiscard]] std::chrono::milliseconds time_until_next_local_midnight(const QDateTime& now);

class DailyStreak : public QObject {
    Q_OBJECT

public:
    // The current local date and time.
    using Clock = std::function<QDateTime()>;
    // Calls `callback` once after `delay`, unless `context` has been destroyed by then.
    using Scheduler = std::function<void(std::chrono::milliseconds delay, QObject* context,
        std::function<void()> callback)>;

    // A single-shot Qt timer tied to `context`.
    static void single_shot_timer(std::chrono::milliseconds delay, QObject* context, std::function<void()> callback);

    // `configuration` must outlive the streak; `streak_label` is the header label it writes to.
    DailyStreak(Configuration& configuration, QLabel* streak_label, QObject* parent = nullptr,
        Clock clock = &QDateTime::currentDateTime, Scheduler scheduler = &DailyStreak::single_shot_timer);
    ~DailyStreak() override;
    DailyStreak(const DailyStreak&) = delete;
    DailyStreak& operator=(const DailyStreak&) = delete;

    // Recounts the streak for today, saves both keys (on every call) and shows the count.
    void update_streak();
    // One timer for the next local midnight, which updates the streak and schedules the next.
    void schedule_streak_midnight();

private:
    void on_midnight();

    Configuration& m_configuration;
    QPointer<QLabel> m_streakLabel;
    Clock m_clock;
    Scheduler m_scheduler;
};

} // namespace korvane::accounts
