/*
 * Checks the daily streak: how the next count follows from a stored date, how long it is until
 * local midnight, and how a DailyStreak saves, displays and reschedules itself. The two free
 * functions are tested from tables. The object tests go through StreakFixture, where the clock is
 * a plain field and timers wait in a queue until fire() runs them, so a test sets the time first
 * and then fires. The expected delays rest on the time zone that initTestCase puts in effect
 * before the other slots run.
 */
#include "accounts/daily_streak.h"

#include "accounts/configuration.h"
#include "sandbox.h"

#include <QLabel>
#include <QtTest>

#include <ctime>
#include <limits>
#include <memory>
#include <optional>

using korvane::accounts::Configuration;
using korvane::accounts::DailyStreak;
using korvane::accounts::next_streak_count;
using korvane::accounts::time_until_next_local_midnight;
using korvane::testing::AccountsSandbox;
using korvane::testing::TestWindow;

using std::chrono::milliseconds;

// Lets the table in streakCount_data hold an optional date, since addColumn and QFETCH need a type
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The result depends on the process time zone, so this gives the expected instants only after
// initTestCase has set TZ.
QDateTime local(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime);
}

// Timers that the test fires by hand, in the order they were asked for.
struct ManualScheduler {
    // The arguments of one scheduling call, kept so that a test can check the delay and the
    // context before it runs the callback.
    struct Pending {
        milliseconds delay;
        QObject* context;
        std::function<void()> callback;
    };

    // The returned function holds a pointer to this object, so the ManualScheduler must stay in
    // place and outlive the streak that uses it.
    [[nodiscard]] DailyStreak::Scheduler scheduler()
    {
        return [this](milliseconds delay, QObject* context, std::function<void()> callback) {
            pending.push_back({delay, context, std::move(callback)});
        };
    }

    // Fires the one pending timer; it may schedule the next.
    void fire()
    {
        // A wrong count ends fire() here, before front() is called on a queue that may be empty.
        QCOMPARE(pending.size(), std::size_t{1});
        // The timer is moved out and the queue cleared before the callback runs, because the
        // callback may push the next timer. Clearing afterwards would drop that new entry, and
        // running the callback in place would let push_back move it while it executes.
        const Pending due = std::move(pending.front());
        pending.clear();
        due.callback();
    }

    std::vector<Pending> pending;
};

// The configuration of a sandboxed store, and a streak over it with the clock and the timers in
// the test's hands.
struct StreakFixture {
    // Configuration receives the address of window, which is declared earlier and therefore
    // already built at this point.
    explicit StreakFixture(QDateTime start) : now(std::move(start)), configuration(&window)
    {
        configuration.load_config();
    }

    [[nodiscard]] std::unique_ptr<DailyStreak> make_streak()
    {
        // The clock reads the fixture's now on each call, so assigning fixture.now moves time for
        // a streak that already exists. The streak is also given the fixture's label, window and
        // configuration, so tests create it after the fixture and it is destroyed first.
        return std::make_unique<DailyStreak>(configuration, &label, &window, [this] { return now; },
            timers.scheduler());
    }

    // What a later run would read back from the store: the date and the count.
    [[nodiscard]] static QString stored()
    {
        // A second window and Configuration load the settings afresh, so the result shows what was
        // really saved and not what the fixture holds in memory. It works only while a fixture's
        // sandbox is alive.
        TestWindow other;
        Configuration reread(&other);
        const auto& config = reread.load_config();
        return config.last_streak_date.value_or(QStringLiteral("none")) + QLatin1Char(' ')
            + QString::number(config.streak_count);
    }

    // Declared first so that the sandbox is in place before the window and configuration are
    // built, and is removed only after they are gone.
    AccountsSandbox sandbox;
    QDateTime now;
    TestWindow window;
    QLabel label;
    Configuration configuration;
    ManualScheduler timers;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class DailyStreakTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone with clock changes, for this process, before any local time is computed.
        qputenv("TZ", "Europe/Bucharest");
        // The C library may have cached the old zone, and tzset makes it read TZ again. The check
        // below needs both a winter offset of two hours and a summer offset of three, because a
        // system without this zone's data could quietly fall back to UTC.
        tzset();
        QVERIFY2(local(2024, 1, 15, 12, 0, 0).offsetFromUtc() == 2 * 3600
                && local(2024, 7, 15, 12, 0, 0).offsetFromUtc() == 3 * 3600,
            "the Europe/Bucharest time zone is not in effect");
    }

    void streakCount_data()
    {
        QTest::addColumn<std::optional<QString>>("last");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("expected");

        const QDate today(2024, 3, 5);
        // Without a usable last date the stored 9 is ignored and the streak starts again at 1.
        QTest::newRow("no date") << std::optional<QString>() << 9 << today << 1;
        QTest::newRow("empty date") << std::optional<QString>(QString()) << 9 << today << 1;
        QTest::newRow("same day") << std::optional(QStringLiteral("2024-03-05")) << 9 << today << 9;
        // On the same day the stored count is returned unchanged, so 0 stays 0 and is not raised
        // to 1.
        QTest::newRow("same day, nothing counted yet") << std::optional(QStringLiteral("2024-03-05")) << 0 << today
                                                       << 0;
        QTest::newRow("next day") << std::optional(QStringLiteral("2024-03-04")) << 9 << today << 10;
        // 2024 is a leap year, so 1 March directly follows 29 February and the count goes from 2
        // to 3.
        QTest::newRow("next day over a leap day") << std::optional(QStringLiteral("2024-02-29")) << 2
                                                  << QDate(2024, 3, 1) << 3;
        QTest::newRow("next day over a year") << std::optional(QStringLiteral("2023-12-31")) << 2 << QDate(2024, 1, 1)
                                              << 3;
        // Month and day may lack their leading zeros, but the next row shows that a leading space
        // makes the date unusable.
        QTest::newRow("next day, written without zeros") << std::optional(QStringLiteral("2024-3-4")) << 9 << today
                                                         << 10;
        QTest::newRow("a padded date") << std::optional(QStringLiteral(" 2024-03-04")) << 9 << today << 1;
        QTest::newRow("two days later") << std::optional(QStringLiteral("2024-03-03")) << 9 << today << 1;
        QTest::newRow("a year later") << std::optional(QStringLiteral("2023-03-04")) << 9 << today << 1;
        // A stored date in the future, as after the clock was set back, restarts the count instead
        // of keeping it.
        QTest::newRow("the day after today") << std::optional(QStringLiteral("2024-03-06")) << 9 << today << 1;
        // Read day first this would be yesterday and give 10, so the expected 1 shows that this
        // notation is not accepted.
        QTest::newRow("day, month, year with slashes") << std::optional(QStringLiteral("04/03/2024")) << 9 << today
                                                       << 1;
        QTest::newRow("no date at all") << std::optional(QStringLiteral("yesterday")) << 9 << today << 1;
        // 30 February must not roll over to 1 March: that would equal today and keep the 9, while
        // the expected result is 1.
        QTest::newRow("a day that does not exist") << std::optional(QStringLiteral("2024-02-30")) << 9
                                                   << QDate(2024, 3, 1) << 1;
        // Adding one to the largest int would overflow, so the count falls back to 1 even though
        // the date is yesterday's.
        QTest::newRow("a count that cannot grow") << std::optional(QStringLiteral("2024-03-04"))
                                                  << std::numeric_limits<int>::max() << today << 1;
    }

    void streakCount()
    {
        QFETCH(std::optional<QString>, last);
        QFETCH(int, stored);
        QFETCH(QDate, today);
        QFETCH(int, expected);
        QCOMPARE(next_streak_count(last, stored, today), expected);
    }

    void updateSavesBothKeysEveryTimeAndShowsTheCount()
    {
        StreakFixture fixture(local(2024, 3, 5, 10, 0, 0));
        const auto streak = fixture.make_streak();

        // First start ever.
        streak->update_streak();
        QCOMPARE(fixture.label.text(), QStringLiteral("1"));
        QCOMPARE(fixture.stored(), QStringLiteral("2024-03-05 1"));

        // The next day, then a restart the same day, which saves again.
        fixture.now = local(2024, 3, 6, 8, 30, 0);
        streak->update_streak();
        QCOMPARE(fixture.label.text(), QStringLiteral("2"));
        // This changes a setting unrelated to the streak, in memory only. It can be read back
        // below only if the same-day update writes the configuration, which the unchanged date and
        // count alone could not prove.
        fixture.configuration.config().samp_path = QStringLiteral("kept by the same-day save");
        streak->update_streak();
        QCOMPARE(fixture.label.text(), QStringLiteral("2"));
        QCOMPARE(fixture.stored(), QStringLiteral("2024-03-06 2"));
        {
            TestWindow other;
            Configuration reread(&other);
            QCOMPARE(reread.load_config().samp_path, QStringLiteral("kept by the same-day save"));
        }

        // A missed day.
        fixture.now = local(2024, 3, 8, 8, 30, 0);
        // The last counted day is 6 March, so 7 March was missed and the count restarts at 1.
        streak->update_streak();
        QCOMPARE(fixture.label.text(), QStringLiteral("1"));
        QCOMPARE(fixture.stored(), QStringLiteral("2024-03-08 1"));
    }

    void midnightDelay_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("expected");

        const qint64 hour = 3600 * 1000;
        QTest::newRow("half a second before midnight") << local(2024, 3, 5, 23, 59, 59, 500) << qint64(500);
        // Midnight itself belongs to the new day, so the wait is a full day and not zero, which
        // would make the timer fire again at once.
        QTest::newRow("exactly midnight") << local(2024, 3, 5, 0, 0, 0) << 24 * hour;
        QTest::newRow("one millisecond after midnight") << local(2024, 3, 5, 0, 0, 0, 1) << 24 * hour - 1;
        // The clocks change at 03:00 on the 31st, after the midnight being waited for, so this is
        // a plain half hour.
        QTest::newRow("the evening before the spring change") << local(2024, 3, 30, 23, 30, 0) << hour / 2;
        // On this date 03:00 becomes 04:00, so the day is 23 hours long.
        QTest::newRow("a night that loses an hour") << local(2024, 3, 31, 0, 0, 0) << 23 * hour;
        // One second remains until the clock jumps from 03:00 to 04:00, and from 04:00 it is 20
        // hours to midnight.
        QTest::newRow("just before the clocks go forward")
            << local(2024, 3, 31, 2, 59, 59) << 20 * hour + 1000;
        // On this date 04:00 goes back to 03:00, so the day is 25 hours long.
        QTest::newRow("a night that gains an hour") << local(2024, 10, 27, 0, 0, 0) << 25 * hour;
        QTest::newRow("after the clocks went back") << local(2024, 10, 27, 5, 0, 0) << 19 * hour;
        // Bucharest is two hours ahead of UTC in early March, so this is 23:59:59.500 local time
        // and half a second remains. Midnight is the local one, whatever zone the argument is
        // given in.
        QTest::newRow("a time given in UTC") << QDateTime(QDate(2024, 3, 5), QTime(21, 59, 59, 500), Qt::UTC)
                                             << qint64(500);
    }

    void midnightDelay()
    {
        QFETCH(QDateTime, now);
        QFETCH(qint64, expected);
        QCOMPARE(time_until_next_local_midnight(now).count(), expected);
    }

    void eachMidnightCountsTheNewDayAndSchedulesTheNext()
    {
        StreakFixture fixture(local(2024, 3, 5, 23, 59, 59, 500));
        // The starting state is set in memory: last counted on 4 March with 4 days, so the first
        // update on 5 March gives 5.
        fixture.configuration.config().last_streak_date = QStringLiteral("2024-03-04");
        fixture.configuration.config().streak_count = 4;
        const auto streak = fixture.make_streak();
        streak->update_streak();
        streak->schedule_streak_midnight();
        QCOMPARE(fixture.label.text(), QStringLiteral("5"));
        QCOMPARE(fixture.timers.pending.size(), std::size_t{1});
        QCOMPARE(fixture.timers.pending.front().delay, milliseconds(500));
        // The context is the streak itself, so a timer tied to its context cannot call back into a
        // destroyed streak.
        QCOMPARE(fixture.timers.pending.front().context, streak.get());

        // The clock must move before fire(), because the callback reads it to decide which day to
        // count and how long to wait next.
        fixture.now = local(2024, 3, 6, 0, 0, 0);
        fixture.timers.fire();
        QCOMPARE(fixture.label.text(), QStringLiteral("6"));
        QCOMPARE(fixture.stored(), QStringLiteral("2024-03-06 6"));
        QCOMPARE(fixture.timers.pending.front().delay, milliseconds(24 * 3600 * 1000));

        // A timer that fires early counts nothing and waits for the rest of the day.
        fixture.now = local(2024, 3, 6, 23, 59, 59, 250);
        // It is still 6 March, so the count stays at 6 and the new delay is the 750 milliseconds
        // left until midnight.
        fixture.timers.fire();
        QCOMPARE(fixture.label.text(), QStringLiteral("6"));
        QCOMPARE(fixture.timers.pending.front().delay, milliseconds(750));

        // A timer that fires 20 milliseconds late still finds the new day and counts it once.
        fixture.now = local(2024, 3, 7, 0, 0, 0, 20);
        fixture.timers.fire();
        QCOMPARE(fixture.label.text(), QStringLiteral("7"));
        QCOMPARE(fixture.timers.pending.size(), std::size_t{1});
    }

    void theQtTimerRunsOnlyWhileItsContextLives()
    {
        QObject kept;
        bool keptFired = false;
        DailyStreak::single_shot_timer(milliseconds(1), &kept, [&] { keptFired = true; });
        bool goneFired = false;
        {
            QObject gone;
            // The context is destroyed at the end of this block, before the event loop has had a
            // chance to run the timer.
            DailyStreak::single_shot_timer(milliseconds(1), &gone, [&] { goneFired = true; });
        }
        QTRY_VERIFY(keptFired);
        // Waiting well past the one millisecond delay gives the second timer time to fire if it
        // were still active, so that the check below means something.
        QTest::qWait(20);
        QVERIFY(!goneFired);
    }
};

// Creates the application object that QLabel needs. The moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DailyStreakTest)
#include "daily_streak_test.moc"
