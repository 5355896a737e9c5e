/*
 * Runs the query worker in the global thread pool against a fake server on this machine and checks
 * that one result arrives, on the thread that connected to it. An answer, silence and an unknown
 * host all end in that one signal, the last two with an empty optional. The worker owns a separate
 * signals object, and both tests watch through a QPointer that it is gone in the end, whether the
 * worker ran or not.
 */
#include "integration/server_query_worker.h"

#include "support/fake_udp_server.h"

#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <optional>

using korvane::integration::ServerQueryResult;
using korvane::integration::ServerQuerySignals;
using korvane::integration::ServerQueryWorker;
using korvane::testing::FakeUdpServer;

namespace {

std::vector<std::uint8_t> reply_of(std::uint8_t players, std::uint8_t maxplayers)
{
    // Each count takes two bytes, the low one first: 12 and 50 end the reply as 12, 0, 50, 0. With
    // the high bytes fixed at 0, counts up to 255 can be given.
    return {'S', 'A', 'M', 'P', 127, 0, 0, 1, 0x61, 0x1E, 'i', 0, players, 0, maxplayers, 0};
}

} // namespace

class ServerQueryWorkerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emitsOnceOnTheGuiThreadForEveryOutcome_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("serverAnswers");
        QTest::newRow("an answer") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("silence") << QStringLiteral("127.0.0.1") << false;
        // A label longer than DNS allows fails in the resolver itself, without the network.
        QTest::newRow("no such host") << QString(64, QLatin1Char('q')) + QStringLiteral(".invalid") << false;
    }

    void emitsOnceOnTheGuiThreadForEveryOutcome()
    {
        QFETCH(QString, host);
        QFETCH(bool, serverAnswers);

        const bool reachable = host == QStringLiteral("127.0.0.1");
        // Without a reply the server still listens and records what it gets, so silence differs
        // from a closed port. The unresolvable host needs no server at all.
        const std::unique_ptr<FakeUdpServer> server = reachable
            ? std::make_unique<FakeUdpServer>(serverAnswers ? std::optional(reply_of(12, 50)) : std::nullopt)
            : nullptr;
        const int port = server ? server->port() : 7777;
        // Created with new and not held by a smart pointer, because the pool deletes it after its
        // run. The 0.2 seconds keep the silent case short.
        auto* worker = new ServerQueryWorker(host, port, std::chrono::duration<double>(0.2));
        QCOMPARE(worker->host(), host);
        QCOMPARE(worker->port(), port);
        QVERIFY(worker->autoDelete());

        QObject receiver;
        QList<std::optional<ServerQueryResult>> results;
        QList<QThread*> slotThreads;
        QThread* emittingThread = nullptr;
        // The receiver lives on this thread and the signal comes from another, so the call is
        // queued until this thread's event loop runs.
        connect(worker->signals(), &ServerQuerySignals::result, &receiver,
            [&](const std::optional<ServerQueryResult>& result) {
                results.append(result);
                slotThreads.append(QThread::currentThread());
            });
        // A direct connection runs in whichever thread emits, which is how that thread can be
        // recorded.
        connect(worker->signals(), &ServerQuerySignals::result, worker->signals(),
            [&] { emittingThread = QThread::currentThread(); }, Qt::DirectConnection);
        // Has to be taken before the start: from then on the worker may be deleted at any moment.
        const QPointer<ServerQuerySignals> signalsObject = worker->signals();

        QThreadPool::globalInstance()->start(worker);
        // Blocks without handling events, so the worker is finished here but its queued result has
        // not been delivered yet.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        // The answer is queued to this thread; the signals object follows it and is deleted here.
        QTRY_VERIFY(signalsObject.isNull());

        // Comes before the calls to first(), which need a list that is not empty.
        QCOMPARE(results.size(), 1);
        QVERIFY(results.first() == (serverAnswers ? std::optional(ServerQueryResult{12, 50}) : std::nullopt));
        QCOMPARE(slotThreads.first(), QThread::currentThread());
        QVERIFY(emittingThread != nullptr);
        QVERIFY(emittingThread != QThread::currentThread());
        // Also holds for silence: the request did arrive, so the empty result comes from the
        // time-out and not from a failed send.
        if (server)
            QVERIFY(server->received().has_value());
    }

    void aWorkerThatNeverRunsTakesItsSignalsObjectWithIt()
    {
        QPointer<ServerQuerySignals> signalsObject;
        {
            // This worker is never given to the pool, so its owner here has to delete it.
            const std::unique_ptr<ServerQueryWorker> worker =
                std::make_unique<ServerQueryWorker>(QStringLiteral("127.0.0.1"), 7777);
            QCOMPARE(worker->timeout(), korvane::integration::DEFAULT_QUERY_TIMEOUT);
            signalsObject = worker->signals();
        }
        // Checked at once, with no event loop in between: the destructor itself must delete the
        // signals object.
        QVERIFY(signalsObject.isNull());
    }
};

QTEST_MAIN(ServerQueryWorkerTest)
#include "server_query_worker_test.moc"
