#include "../accounts/named_pipe.h"
#include "../accounts/sandbox.h"
#include "app/single_instance.h"
#include "integration/platform/session_claim.h"
#include "integration/platform/standin/window_control.h"
#include "support/foreign_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <latch>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using korvane::app::FolderGuard;
using korvane::app::SingleInstance;
using korvane::testing::ForeignProcess;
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
    // Whether QLockFile clears it itself: it names a process (4242) that is gone. Otherwise a start
    // knocks before it clears the leftover.
    QTest::addColumn<bool>("clearedByQt");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut short") << QByteArray("4242\nkorv") << true;
    QTest::newRow("garbage") << QByteArray("\x01\xfe\0 cut sh", 10) << false;
}

// Two starts held together at their first unanswered knock: each waits there until the other
// has knocked unanswered too, or has decided. So whenever both knock, both have knocked before
// either goes on, on every run. Gives up after a while, so that a fault fails instead of hanging.
class KnockMeeting {
public:
    void arrive() { wait_for_other(m_knocked); }
    void decided() { wait_for_other(m_decided, false); }
    [[nodiscard]] bool both_knocked()
    {
        const std::lock_guard lock(m_mutex);
        return m_knocked == 2;
    }

private:
    void wait_for_other(int& count, bool wait = true)
    {
        std::unique_lock lock(m_mutex);
        ++count;
        m_changed.notify_all();
        if (wait)
            m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_knocked + m_decided >= 2; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_knocked = 0;
    int m_decided = 0;
};

struct TwoStarts {
    std::array<Standing, 2> standings;
    bool bothKnocked = false;
};

// Two starts on one folder at the same moment, each on a thread of its own, met in the knock.
// Each stays until both have decided, as a running program would.
TwoStarts startTwoAtOnce(const QString& folder)
{
    KnockMeeting meeting;
    std::latch go(2);
    std::latch decided(2);
    std::array<Standing, 2> standings{Standing::unguarded, Standing::unguarded};
    std::array<std::unique_ptr<QThread>, 2> starts;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        starts[index].reset(QThread::create([&, index] {
            bool knocked = false;
            go.arrive_and_wait();
            const SingleInstance start({folder}, nullptr, [&meeting, &knocked] {
                if (!std::exchange(knocked, true))
                    meeting.arrive();
            });
            meeting.decided();
            standings[index] = start.standing();
            decided.arrive_and_wait();
        }));
        starts[index]->start();
    }
    for (const auto& start : starts)
        start->wait();
    return {standings, meeting.both_knocked()};
}

// A process that holds the folder's lock file as a run does and answers nothing, in a network
// namespace of its own when asked (`unshare -n`, which needs root).
class MuteLockHolder {
public:
    MuteLockHolder(const QString& folder, bool ownNetwork)
    {
        const QString holder = QStringLiteral(KORVANE_LOCK_HOLDER);
        const QString lock = SingleInstance::lock_file_in(folder);
        if (ownNetwork)
            m_process.start(QStringLiteral("unshare"), {QStringLiteral("-n"), holder, lock});
        else
            m_process.start(holder, {lock});
        m_held = m_process.waitForReadyRead(10000) && m_process.readLine().trimmed() == "held";
    }
    ~MuteLockHolder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    MuteLockHolder(const MuteLockHolder&) = delete;
    MuteLockHolder& operator=(const MuteLockHolder&) = delete;

    [[nodiscard]] bool held() const { return m_held; }

private:
    QProcess m_process;
    bool m_held = false;
};

bool can_make_network_namespace()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-n"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// A name in Linux's abstract namespace, made before a fork so the child only makes system calls.
struct AbstractName {
    sockaddr_un address{};
    socklen_t length = 0;
};

AbstractName abstract_name(const QByteArray& name)
{
    AbstractName abstract;
    abstract.address.sun_family = AF_UNIX;
    std::memcpy(abstract.address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    abstract.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(name.size()));
    return abstract;
}

bool bind_abstract(const AbstractName& name, bool listening)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&name.address), name.length) == 0
        && (!listening || ::listen(fd, 8) == 0);
}

// A folder as the user's own usually is: others may look in, not write.
void openToLookIn(const QString& folder)
{
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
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

        QFETCH(bool, clearedByQt);
        TwoStarts starts = startTwoAtOnce(folder.path());
        if (!clearedByQt)
            QVERIFY2(starts.bothKnocked, "the two starts did not meet in the knock");
        std::array<Standing, 2>& standings = starts.standings;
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
        QTest::newRow("a link to nothing in its place") << QStringLiteral("dangling link");
        // A leftover it could clear and retake, were the link followed.
        QTest::newRow("a link to a regular file in its place") << QStringLiteral("link to file");
    }

    void whereTheLockFileCannotBeUsedTheRunningProgramStillAnswers()
    {
        QFETCH(QString, kind);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString lockPath = SingleInstance::lock_file_in(folder.path());
        const QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString linkTarget = SingleInstance::lock_file_in(elsewhere.path());
        std::optional<ReadOnlyFile> readOnly;
        std::optional<NamedPipe> pipe;
        if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir().mkpath(lockPath));
        } else if (kind == QStringLiteral("read-only")) {
            writeLeftoverLock(folder.path(), QByteArray("\x01\xfe cut"));
            readOnly.emplace(lockPath);
        } else if (kind == QStringLiteral("pipe")) {
            // A start that opens it waits until the pipe lets go of it, each second, then fails.
            pipe.emplace(lockPath, std::chrono::seconds(1), korvane::testing::PipeRelease::open_and_close);
            QVERIFY(pipe->made());
        } else {
            if (kind == QStringLiteral("link to file"))
                writeLeftoverLock(elsewhere.path(), QByteArray("\x01\xfe cut"));
            QVERIFY(QFile::link(linkTarget, lockPath));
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
        const QFileInfo left(lockPath);
        if (kind.contains(QStringLiteral("link"))) {
            QCOMPARE(left.symLinkTarget(), linkTarget);
            QCOMPARE(QFileInfo::exists(linkTarget), kind == QStringLiteral("link to file"));
            if (kind == QStringLiteral("link to file")) {
                QFile target(linkTarget);
                QVERIFY(target.open(QIODevice::ReadOnly));
                QCOMPARE(target.readAll(), QByteArray("\x01\xfe cut"));
            }
        } else {
            QCOMPARE(left.isFile(), kind == QStringLiteral("read-only"));
        }
    }

    // The claim is taken but no one answers at the server: the holder may be between its claim and
    // its server, or unable to listen. It holds the folder all the same.
    void aClaimWhoseHolderNeverAnswersKeepsTheFolder()
    {
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const korvane::platform::SessionClaim mute = korvane::platform::SessionClaim::take(
            FolderGuard::claim_name_for(folder.path()).toStdString(), folder.path().toStdString());
        QVERIFY(mute.held());

        SingleInstance later({folder.path()});
        QCOMPARE(later.standing(), Standing::already_running);
        // Nothing to ask, and nothing taken over.
        later.ask_for_window();
        QVERIFY(!QFileInfo::exists(SingleInstance::lock_file_in(folder.path())));
    }

    void aLiveHolderOfTheLockKeepsTheFolderAnsweredOrNot_data()
    {
        QTest::addColumn<bool>("ownNetwork");
        QTest::newRow("in this network namespace") << false;
        // A sandbox (unshare -n) where a run of an earlier version never met the others' names.
        QTest::newRow("in another network namespace") << true;
    }

    void aLiveHolderOfTheLockKeepsTheFolderAnsweredOrNot()
    {
        QFETCH(bool, ownNetwork);
        if (ownNetwork && !can_make_network_namespace())
            QSKIP("cannot make a network namespace (not root, or no unshare)");
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const MuteLockHolder holder(folder.path(), ownNetwork);
        QVERIFY2(holder.held(), "the holder did not take the lock");

        const SingleInstance start({folder.path()});
        QCOMPARE(start.standing(), Standing::already_running);
        // A start that runs after it ends finds nothing left of this one.
        const SingleInstance again({folder.path()});
        QCOMPARE(again.standing(), Standing::already_running);
    }

    void anotherUsersProcessKeepsNoOneOut_data()
    {
        QTest::addColumn<QString>("held");
        // What an abstract name of the folder once was: the claim and the server's.
        QTest::newRow("the folder's names in the abstract namespace") << QStringLiteral("names");
        // QLockFile makes its file readable by all; anyone may lock what they can open.
        QTest::newRow("a lock on a leftover lock file") << QStringLiteral("lock");
    }

    void anotherUsersProcessKeepsNoOneOut()
    {
        QFETCH(QString, held);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        openToLookIn(folder.path());
        const QByteArray name = FolderGuard::claim_name_for(folder.path()).toUtf8();
        const AbstractName claimName = abstract_name(QByteArray("Local\\") + name);
        const AbstractName serverName = abstract_name(name);
        const QByteArray lockPath = QFile::encodeName(SingleInstance::lock_file_in(folder.path()));
        if (held == QStringLiteral("lock")) {
            writeLeftoverLock(folder.path(), QByteArray("4242\nkorv"));
            QVERIFY(QFile::setPermissions(QString::fromUtf8(lockPath), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        const ForeignProcess other({.nobody = true}, [&] {
            if (held == QStringLiteral("names"))
                return bind_abstract(claimName, false) && bind_abstract(serverName, true);
            const int fd = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
            return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        });
        if (other.state() == ForeignProcess::State::cannot_switch)
            QSKIP("cannot start a process of another user (not root)");
        QCOMPARE(other.state(), ForeignProcess::State::holding);

        SingleInstance first({folder.path()});
        QVERIFY2(first.standing() != Standing::already_running, "another user's process kept the user out");
        int broughtForward = 0;
        first.on_window_asked([&broughtForward] { ++broughtForward; });
        // The user's own next start still meets the first, and its knock reaches it.
        SingleInstance later({folder.path()});
        QCOMPARE(later.standing(), Standing::already_running);
        later.ask_for_window();
        QTRY_COMPARE(broughtForward, 1);
    }

    void aStartHoldsEveryFolderItWritesOrNone()
    {
        const QTemporaryDir configuration;
        const QTemporaryDir otherConfiguration;
        const QTemporaryDir store;
        QVERIFY(configuration.isValid() && otherConfiguration.isValid() && store.isValid());
        SingleInstance first({configuration.path(), store.path()});
        QCOMPARE(first.standing(), Standing::first);
        int broughtForward = 0;
        first.on_window_asked([&broughtForward] { ++broughtForward; });

        // Its own configuration folder, the same settings store: it would save over the first's.
        {
            SingleInstance later({otherConfiguration.path(), store.path()});
            QCOMPARE(later.standing(), Standing::already_running);
            later.ask_for_window();
            QTRY_COMPARE(broughtForward, 1);
        }
        // What it took on its way it gave back.
        const SingleInstance alone({otherConfiguration.path()});
        QCOMPARE(alone.standing(), Standing::first);
    }

    // Linux tells folders apart by case: both are held, neither is taken for the other.
    void foldersApartOnlyByCaseAreBothHeld()
    {
        const QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString upper = root.filePath(QStringLiteral("SampKorvane"));
        const QString lower = root.filePath(QStringLiteral("sampkorvane"));
        QVERIFY(QDir().mkpath(upper) && QDir().mkpath(lower));
        const SingleInstance start({upper, lower});
        QCOMPARE(start.standing(), Standing::first);
        const SingleInstance later({lower});
        QCOMPARE(later.standing(), Standing::already_running);
    }

    void oneFolderNamedTwiceIsHeldOnce_data()
    {
        QTest::addColumn<QString>("again");
        QTest::newRow("the same spelling") << QString();
        QTest::newRow("through a step out and back") << QStringLiteral("sub/..");
        QTest::newRow("through a link to it") << QStringLiteral("link");
    }

    void oneFolderNamedTwiceIsHeldOnce()
    {
        QFETCH(QString, again);
        const QTemporaryDir folder;
        const QTemporaryDir links;
        QVERIFY(folder.isValid() && links.isValid());
        QString second = folder.path();
        if (again == QStringLiteral("link")) {
            second = links.filePath(QStringLiteral("to-folder"));
            QVERIFY(QFile::link(folder.path(), second));
        } else if (!again.isEmpty()) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
            second = QDir(folder.path()).filePath(again);
        }
        SingleInstance start({folder.path(), second});
        QCOMPARE(start.standing(), Standing::first);
        int broughtForward = 0;
        start.on_window_asked([&broughtForward] { ++broughtForward; });
        SingleInstance later({second});
        QCOMPARE(later.standing(), Standing::already_running);
        later.ask_for_window();
        QTRY_COMPARE(broughtForward, 1);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
