/*
 * Checks the polling interval rule as a plain function, and ServerStatusPoll against a fake UDP
 * server on the local host. PollFixture turns the poll's two callbacks into fields that a test
 * sets, which makes the expected intervals exact. update_server_status only starts a query on the
 * global thread pool; label, failure count and timer change later, when the answer is handled. The
 * tests therefore run the event loop until is_query_in_flight turns false before they look at the
 * results.
 */
#include "accounts/server_status_poll.h"

#include "sandbox.h"
#include "support/fake_udp_server.h"

#include <QLabel>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

using korvane::accounts::server_poll_interval_ms;
using korvane::accounts::ServerStatusPoll;
using korvane::testing::FakeUdpServer;
using korvane::testing::TestWindow;

namespace {

const QString HOST = QStringLiteral("127.0.0.1");
// Compared with the label's style sheet as exact strings, so even a change in spacing fails the
// test.
const QString GREEN = QStringLiteral("color: lightgreen;");
const QString RED = QStringLiteral("color: #ff6b6b;");

// Each count takes two bytes, low byte first, with the high byte fixed at zero: reply_of(12, 50)
// ends in 12, 0, 50, 0. Counts above 255 can't be expressed.
std::vector<std::uint8_t> reply_of(std::uint8_t players, std::uint8_t maxplayers)
{
    return {'S', 'A', 'M', 'P', 127, 0, 0, 1, 0x61, 0x1E, 'i', 0, players, 0, maxplayers, 0};
}

// A datagram that is no information reply: the query fails at once instead of waiting.
const std::vector<std::uint8_t> NOT_A_REPLY{'n', 'o'};

// The window, its status line and a poll of a server on 127.0.0.1, with the window's activity and
// the active draw in the test's hands.
struct PollFixture {
    // The callbacks read the fields through this at each call, so a test can change active or draw
    // between two schedulings.
    explicit PollFixture(int port)
        : label(new QLabel(&window)),
          poll(&window, label, *QThreadPool::globalInstance(), HOST, port, [this] { return active; },
              [this] {
                  // Counting the calls lets a test show that no draw was made, which an interval
                  // alone can't.
                  ++draws;
                  return draw;
              })
    {
    }

    // Runs one query and waits until its answer has been handled.
    [[nodiscard]] bool query_and_wait()
    {
        // Relies on the in-flight flag being set before this call returns; otherwise the wait
        // would end at once. False means that no answer was handled within 5 seconds.
        poll.update_server_status();
        return QTest::qWaitFor([this] { return !poll.is_query_in_flight(); }, 5000);
    }

    TestWindow window;
    QLabel* label;
    bool active = true;
    double draw = 25.0;
    int draws = 0;
    // Declared last, so the window, the label and the fields its callbacks use exist before the
    // poll and outlive it.
    ServerStatusPoll poll;
};

} // namespace

class ServerStatusPollTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows state an order of precedence: an initial poll takes 1500 ms whatever else holds, an
    // inactive window 60000 ms, and only then do draw and failures count. One failure doubles the
    // draw (20 s gives 40000 ms); from two failures on it is 60000 ms.
    void intervalRule_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("failures");
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("expected");

        for (const double draw : {20.0, 30.0}) {
            const QByteArray end = draw == 20.0 ? "low draw" : "high draw";
            const int base = static_cast<int>(draw * 1000);
            QTest::newRow("active, no failure, " + end) << false << true << 0 << draw << base;
            QTest::newRow("active, one failure, " + end) << false << true << 1 << draw << 2 * base;
            QTest::newRow("active, two failures, " + end) << false << true << 2 << draw << 60000;
            QTest::newRow("active, many failures, " + end) << false << true << 50 << draw << 60000;
            QTest::newRow("inactive, no failure, " + end) << false << false << 0 << draw << 60000;
            QTest::newRow("inactive, three failures, " + end) << false << false << 3 << draw << 60000;
            QTest::newRow("initial, active, " + end) << true << true << 0 << draw << 1500;
            QTest::newRow("initial, inactive, failures, " + end) << true << false << 5 << draw << 1500;
        }
        // 24.9999 s is 24999.9 ms and must give 24999. In the next row the doubled draw is
        // 42000.98 ms, which rounding would turn into 42001.
        QTest::newRow("fraction dropped") << false << true << 0 << 24.9999 << 24999;
        QTest::newRow("one failure, fraction dropped") << false << true << 1 << 21.00049 << 42000;
    }

    void intervalRule()
    {
        QFETCH(bool, initial);
        QFETCH(bool, active);
        QFETCH(int, failures);
        QFETCH(double, draw);
        QFETCH(int, expected);
        QCOMPARE(server_poll_interval_ms(initial, active, failures, draw), expected);
    }

    // The range is half-open: 20.0 passes, 30.0 fails. A draw outside it is printed with the
    // failure.
    void activeDrawsStayInsideTheirRange()
    {
        for (int i = 0; i < 1000; ++i) {
            const double draw = korvane::accounts::draw_active_poll_seconds();
            QVERIFY2(draw >= 20.0 && draw < 30.0, qPrintable(QString::number(draw)));
        }
    }

    // The event loop never runs in this test, so the timer can't fire and no query goes out to
    // port 7777.
    void schedulingRestartsTheOneRepeatingTimer()
    {
        PollFixture fixture(7777);
        QVERIFY(fixture.poll.poll_timer() == nullptr);
        QCOMPARE(fixture.poll.base_status_text(), QStringLiteral("127.0.0.1:7777"));

        fixture.poll.schedule_next_server_poll(true);
        // Kept to the end, where comparing it again shows that rescheduling reused this timer.
        const QTimer* timer = fixture.poll.poll_timer();
        QVERIFY(timer != nullptr);
        QCOMPARE(timer->interval(), 1500);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->parent(), &fixture.poll);

        // A new draw on every scheduling while active, none while inactive.
        fixture.draw = 21.5;
        fixture.poll.schedule_next_server_poll();
        QCOMPARE(timer->interval(), 21500);
        fixture.draw = 29.25;
        fixture.poll.schedule_next_server_poll(false, true);
        QCOMPARE(timer->interval(), 29250);
        // The initial scheduling counts as one draw, although its 1500 ms doesn't depend on it.
        QCOMPARE(fixture.draws, 3);
        fixture.active = false;
        fixture.poll.schedule_next_server_poll(false, true);
        QCOMPARE(timer->interval(), 60000);
        QVERIFY(timer->isActive());
        QCOMPARE(fixture.draws, 3);
        QCOMPARE(fixture.poll.poll_timer(), timer);
    }

    void labelFollowsAnswersAndFailures()
    {
        auto server = std::make_unique<FakeUdpServer>(reply_of(12, 50));
        const std::uint16_t port = server->port();
        PollFixture fixture(port);
        const QString base = HOST + QLatin1Char(':') + QString::number(port);
        const QString answered = base + QStringLiteral(" – 12/50 jucători activi");
        fixture.poll.schedule_next_server_poll(true);
        // Scheduling alone writes nothing; the label stays empty until an answer is handled.
        QCOMPARE(fixture.label->text(), QString());

        struct Step {
            const char* what;
            std::optional<std::vector<std::uint8_t>> reply;
            QString text;
            QString style;
            int failures;
            int interval;
        };
        // The steps build on each other, since one poll carries its failure count through them.
        // With the fixture's draw of 25 s, the intervals are 25000, doubled to 50000 after one
        // failure, then 60000 until an answer resets the count.
        const std::vector<Step> steps{
            {"answered", reply_of(12, 50), answered, GREEN, 0, 25000},
            {"one failure keeps the last text", NOT_A_REPLY, answered, GREEN, 1, 50000},
            {"two failures: unavailable", NOT_A_REPLY, base + QStringLiteral(" – indisponibil"), RED, 2, 60000},
            {"still unavailable", NOT_A_REPLY, base + QStringLiteral(" – indisponibil"), RED, 3, 60000},
            {"answered again", reply_of(3, 100), base + QStringLiteral(" – 3/100 jucători activi"), GREEN, 0, 25000},
        };
        for (const Step& step : steps) {
            // The first step uses the server made above, which determined the port. Later steps
            // need a new server on that same port, because the poll's port was set at
            // construction.
            if (!server)
                server = std::make_unique<FakeUdpServer>(step.reply, FakeUdpServer::ReplyFrom::ServerPort, port);
            QVERIFY2(fixture.query_and_wait(), step.what);
            QVERIFY2(server->received().has_value(), step.what);
            // Frees the port for the next step's server, so it has to come after the check of what
            // was received.
            server.reset();
            QCOMPARE(fixture.label->text(), step.text);
            QCOMPARE(fixture.label->styleSheet(), step.style);
            QCOMPARE(fixture.poll.failed_attempts(), step.failures);
            // Every answer restarts the timer with a fresh interval.
            QCOMPARE(fixture.poll.poll_timer()->interval(), step.interval);
            QVERIFY(fixture.poll.poll_timer()->isActive());
        }
    }

    void oneQueryInFlightAtATime()
    {
        // A server that keeps silent: the query waits for its full time-out.
        FakeUdpServer server(std::nullopt);
        PollFixture fixture(server.port());
        fixture.poll.update_server_status();
        QVERIFY(fixture.poll.is_query_in_flight());
        fixture.poll.update_server_status();
        fixture.poll.update_server_status();
        QVERIFY(QTest::qWaitFor([&] { return !fixture.poll.is_query_in_flight(); }, 5000));
        // With the pool drained and pending events handled, the failure of a wrongly started
        // second query would be counted by now.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
        QCoreApplication::processEvents();
        // Three queries would have answered three failures.
        QCOMPARE(fixture.poll.failed_attempts(), 1);
        QVERIFY(server.received().has_value());
    }

    void aLateAnswerDuringShutdownChangesNothing()
    {
        FakeUdpServer server(reply_of(12, 50));
        PollFixture fixture(server.port());
        // Text and colour that the 12/50 answer would overwrite, so any late change shows.
        fixture.label->setText(QStringLiteral("before"));
        fixture.label->setStyleSheet(RED);
        fixture.poll.schedule_next_server_poll(true);
        fixture.poll.update_server_status();

        // The close: the flag first, then the timer stopped.
        fixture.window.shuttingDown = true;
        fixture.poll.stop_poll_timer();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
        QVERIFY(QTest::qWaitFor([&] { return !fixture.poll.is_query_in_flight(); }, 5000));

        QCOMPARE(fixture.label->text(), QStringLiteral("before"));
        QCOMPARE(fixture.label->styleSheet(), RED);
        QVERIFY(!fixture.poll.poll_timer()->isActive());
        // Still the initial interval: an answer that rescheduled would have left 25000.
        QCOMPARE(fixture.poll.poll_timer()->interval(), 1500);

        // Nothing starts or schedules any more.
        fixture.poll.schedule_next_server_poll(true, true);
        QVERIFY(!fixture.poll.poll_timer()->isActive());
        fixture.poll.update_server_status();
        QVERIFY(!fixture.poll.is_query_in_flight());
    }

    void anAnswerAfterTheLabelIsGoneStillReschedules()
    {
        FakeUdpServer server(reply_of(1, 2));
        PollFixture fixture(server.port());
        // The poll still holds the pointer it was given and has to notice the deletion.
        // fixture.label itself dangles from here on.
        delete fixture.label;
        QVERIFY(fixture.query_and_wait());
        QCOMPARE(fixture.poll.failed_attempts(), 0);
        // This test never scheduled anything, so the timer exists only because the answer was
        // handled to the end.
        QVERIFY(fixture.poll.poll_timer()->isActive());
        QCOMPARE(fixture.poll.poll_timer()->interval(), 25000);
    }
};

QTEST_MAIN(ServerStatusPollTest)
#include "server_status_poll_test.moc"
