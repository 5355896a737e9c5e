#include "../accounts/named_pipe.h"
#include "../accounts/sandbox.h"
#include "app/single_instance.h"
#include "integration/platform/standin/window_control.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <array>
#include <latch>
#include <memory>
#include <optional>

using korvane::app::SingleInstance;
using korvane::testing::NamedPipe;
using korvane::testing::ReadOnlyFile;
namespace standin = korvane::platform::standin;

namespace {

using Standing = SingleInstance::Standing;

// What a power cut right after the lock's making can leave: nothing written, or a cut write.
void writeLeftoverLock(const QString& folder, const QByteArray& content)
{
    QFile lock(SingleInstance::lock_file_in(folder));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QCOMPARE(lock.write(content), content.size());
}

void addLeftoverLockRows()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << QByteArray("4242\nkorv");
    QTest::newRow("garbage") << QByteArray("\x01\xfe\0 cut sh", 10);
}

// Two starts on one folder at the same moment, each on a thread of its own. Each stays until both
// have decided, as a running program would.
std::array<Standing, 2> startTwoAtOnce(const QString& folder)
{
    std::latch go(2);
    std::latch decided(2);
    std::array<Standing, 2> standings{Standing::unguarded, Standing::unguarded};
    std::array<std::unique_ptr<QThread>, 2> starts;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        starts[index].reset(QThread::create([&, index] {
            go.arrive_and_wait();
            const SingleInstance start({folder});
            standings[index] = start.standing();
            decided.arrive_and_wait();
        }));
        starts[index]->start();
    }
    for (const auto& start : starts)
        start->wait();
    return standings;
}

} // namespace

// Two runs on one configuration folder, met inside one process: the lock and the local server work
// the same between threads of one process as between two processes.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { standin::reset_windows(); }

    void aLaterStartHandsTheFrontOverAndTheFirstBringsItsWindowForward()
    {
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SingleInstance first({folder.path()});
        QCOMPARE(first.standing(), SingleInstance::Standing::first);
        int broughtForward = 0;
        first.on_window_asked([&broughtForward] { ++broughtForward; });

        SingleInstance later({folder.path()});
        QCOMPARE(later.standing(), SingleInstance::Standing::already_running);
        later.ask_for_window();
        // Windows puts a window in front only for the program the user works with: the later start.
        QCOMPARE(standin::foreground_handovers(), 1);
        QTRY_COMPARE(broughtForward, 1);
    }

    void aStartThatAsksBeforeTheWindowExistsIsAnsweredOnceItDoes()
    {
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SingleInstance first({folder.path()});
        SingleInstance later({folder.path()});
        QCOMPARE(later.standing(), SingleInstance::Standing::already_running);
        later.ask_for_window();
        // The knock arrives while the first run is still making its window.
        QTest::qWait(300);

        int broughtForward = 0;
        first.on_window_asked([&broughtForward] { ++broughtForward; });
        QCOMPARE(broughtForward, 1);
        first.on_window_asked([&broughtForward] { ++broughtForward; });
        QCOMPARE(broughtForward, 1);
    }

    void aStartOnALeftoverLockRunsAndTakesItOver_data() { addLeftoverLockRows(); }

    void aStartOnALeftoverLockRunsAndTakesItOver()
    {
        QFETCH(QByteArray, content);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writeLeftoverLock(folder.path(), content);

        const SingleInstance start({folder.path()});
        QCOMPARE(start.standing(), Standing::first);
        qint64 pid = 0;
        QString host;
        QString application;
        QLockFile lock(SingleInstance::lock_file_in(folder.path()));
        QVERIFY2(lock.getLockInfo(&pid, &host, &application), "the leftover was not replaced by this run's lock");
        QCOMPARE(pid, QCoreApplication::applicationPid());
    }

    void twoStartsAtOnceOnALeftoverLockLetOnlyOneRun_data() { addLeftoverLockRows(); }

    // Both find the leftover; clearing and retaking it is no claim that only one of them can win.
    void twoStartsAtOnceOnALeftoverLockLetOnlyOneRun()
    {
        QFETCH(QByteArray, content);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        writeLeftoverLock(folder.path(), content);

        std::array<Standing, 2> standings = startTwoAtOnce(folder.path());
        std::sort(standings.begin(), standings.end());
        QCOMPARE(standings[0], Standing::first);
        QCOMPARE(standings[1], Standing::already_running);
    }

    void whereTheLockFileCannotBeUsedTheRunningProgramStillAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in its place") << QStringLiteral("folder");
        QTest::newRow("a read-only leftover") << QStringLiteral("read-only");
        QTest::newRow("a named pipe in its place") << QStringLiteral("pipe");
    }

    void whereTheLockFileCannotBeUsedTheRunningProgramStillAnswers()
    {
        QFETCH(QString, kind);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString lockPath = SingleInstance::lock_file_in(folder.path());
        std::optional<ReadOnlyFile> readOnly;
        std::optional<NamedPipe> pipe;
        if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(lockPath));
        } else if (kind == QStringLiteral("read-only")) {
            writeLeftoverLock(folder.path(), QByteArray("\x01\xfe cut"));
            readOnly.emplace(lockPath);
        } else {
            // A start that opens it waits until the pipe lets go of it, each second, then fails.
            pipe.emplace(lockPath, std::chrono::seconds(1), korvane::testing::PipeRelease::open_and_close);
            QVERIFY(pipe->made());
        }

        SingleInstance running({folder.path()});
        QCOMPARE(running.standing(), Standing::unguarded);
        int broughtForward = 0;
        running.on_window_asked([&broughtForward] { ++broughtForward; });

        SingleInstance later({folder.path()});
        QCOMPARE(later.standing(), Standing::already_running);
        later.ask_for_window();
        QTRY_COMPARE(broughtForward, 1);
        if (pipe)
            QVERIFY2(!pipe->ran_out_of_patience(), "a start opened the pipe");
        // Left as it was found.
        QCOMPARE(QFileInfo(lockPath).isFile(), kind == QStringLiteral("read-only"));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
