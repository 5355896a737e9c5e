#include "../accounts/named_pipe.h"
#include "program_runs.h"
#include "x11_desktop.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using korvane::testing::NamedPipe;
using korvane::testing::X11Desktop;
using korvane::testing::X11Window;

namespace {

const std::string TITLE = std::string("Korvane ") + KORVANE_SERVER_HOST + " V2";
// The title of the boxes the program shows before its window.
const std::string BOX_TITLE = "Korvane";
constexpr auto APPEAR = std::chrono::seconds(30);

// A configuration folder and a settings store of one run of the program, off the user's.
struct Store {
    QTemporaryDir appData;
    QTemporaryDir settings;
    // Stands for the system-wide settings folders (/etc/xdg), which Qt reads settings fallbacks from.
    QTemporaryDir systemSettings;

    [[nodiscard]] bool valid() const { return appData.isValid() && settings.isValid() && systemSettings.isValid(); }
    [[nodiscard]] QString configFolder() const { return appData.filePath(QStringLiteral("SampKorvane")); }
    [[nodiscard]] QString logs() const { return configFolder() + QStringLiteral("/logs"); }
    // Where a Linux build keeps the settings store's file.
    [[nodiscard]] QString storeFolder() const { return settings.filePath(QStringLiteral("SampKorvane")); }
};

// Every entry below the two folders with its kind, size, time and bytes: equal snapshots mean
// nothing was made, changed or removed.
QMap<QString, QString> snapshot(const Store& store)
{
    QMap<QString, QString> entries;
    for (const QString& root : {store.appData.path(), store.settings.path()}) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            QString content = QStringLiteral("%1 %2 %3").arg(info.isDir() ? "dir" : "file").arg(info.size())
                .arg(info.lastModified().toMSecsSinceEpoch());
            QFile file(path);
            if (info.isFile() && file.open(QIODevice::ReadOnly))
                content += QString::fromLatin1(file.readAll().toHex());
            entries.insert(path, content);
        }
    }
    return entries;
}

} // namespace

// The built program on the X display that xvfb-run gives this test, as a user would see it.
class WindowProcessTest : public QObject {
    Q_OBJECT

private:
    Store m_store;
    // One connection for the whole run: the display resets whenever its last client leaves.
    X11Desktop m_desktop;

    QProcess* start(const Store& store, const QStringList& arguments = {}, bool withAppData = true)
    {
        return start(store, store, arguments, withAppData);
    }

    // A start whose settings store is `settingsOf`'s, whatever its configuration folder.
    QProcess* start(const Store& store, const Store& settingsOf, const QStringList& arguments = {},
        bool withAppData = true, const QString& knockMeeting = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Read by the test's own preloaded library only (knock_meeting.cpp); the program has no such knob.
        if (!knockMeeting.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KORVANE_KNOCK_MEETING));
            environment.insert(QStringLiteral("KORVANE_TEST_KNOCK_MEETING"), knockMeeting);
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (withAppData)
            environment.insert(QStringLiteral("APPDATA"), store.appData.path());
        else
            environment.remove(QStringLiteral("APPDATA"));
        // The settings store of a Linux build lives under XDG_CONFIG_HOME: keep it off the user's.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsOf.settings.path());
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), settingsOf.systemSettings.path());
        auto* process = new QProcess(this);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(KORVANE_EXECUTABLE), arguments);
        return process;
    }

    // Closes the window as its close button would, and expects the run to end with 0.
    void closeAndExpectZero(QProcess& process, const X11Window& window)
    {
        m_desktop.request_close(window.id);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_store.valid());
        if (!m_desktop.connected())
            QFAIL("no X display: run this test under xvfb-run");
    }

    // A test that failed half-way leaves no run behind for the next one to find.
    void cleanup()
    {
        korvane::testing::end_leftover_runs(*this);
    }

    void theWindowAppearsAndAClosedWindowEndsWithZero_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList();
        // Every argument is Qt's: one the program does not know changes nothing.
        QTest::newRow("an unknown argument") << QStringList{QStringLiteral("--no-such-option"), QStringLiteral("x")};
    }

    void theWindowAppearsAndAClosedWindowEndsWithZero()
    {
        QFETCH(QStringList, arguments);
        X11Desktop& desktop = m_desktop;
        QProcess* process = start(m_store, arguments);
        QVERIFY(process->waitForStarted(30000));
        const std::optional<X11Window> window = desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "no window with the program's title appeared");
        QCOMPARE(window->width, 1120);
        QCOMPARE(window->height, 650);
        QCOMPARE(window->min_width, 940);
        QCOMPARE(window->min_height, 560);
        QVERIFY2(window->icon_words > 2, "the window carries no icon");
        QCOMPARE(process->state(), QProcess::Running);

        closeAndExpectZero(*process, *window);
        QVERIFY(QDir(m_store.logs()).exists());
        // A run that ended leaves no lock behind.
        QVERIFY(!QFileInfo::exists(m_store.configFolder() + QStringLiteral("/korvane.lock")));
    }

    void aFailedStartIsToldInABoxAndEndsWithOne_data()
    {
        QTest::addColumn<bool>("withAppData");
        // A file put where this folder belongs; empty for none.
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("no APPDATA") << false << QString() << QByteArray("APPDATA");
        QTest::newRow("configuration folder") << true << QStringLiteral("SampKorvane")
                                              << QByteArray("configuration folder");
        QTest::newRow("log folder") << true << QStringLiteral("SampKorvane/logs") << QByteArray("log folder");
    }

    void aFailedStartIsToldInABoxAndEndsWithOne()
    {
        QFETCH(bool, withAppData);
        QFETCH(QString, blocked);
        QFETCH(QByteArray, said);

        const Store store;
        QVERIFY(store.valid());
        if (!blocked.isEmpty()) {
            const QString path = store.appData.filePath(blocked);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile blocker(path);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }

        QProcess* process = start(store, {}, withAppData);
        QVERIFY(process->waitForStarted(30000));
        const std::optional<X11Window> box = m_desktop.wait_for_window(BOX_TITLE, APPEAR);
        QVERIFY2(box, "no box told why the program cannot start");
        QVERIFY2(!m_desktop.wait_for_window(TITLE, std::chrono::milliseconds(0)), "the main window showed");
        // It waits for the user to read it...
        QVERIFY(!process->waitForFinished(300));
        m_desktop.request_close(box->id);
        // ...and ends once the box is closed.
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 1);
        QVERIFY(process->readAllStandardError().contains(said));
        if (!withAppData)
            QCOMPARE(process->readAllStandardOutput(), QByteArray());
    }

    void aSecondStartSaysSoTouchesNothingAndBringsTheFirstForward()
    {
        const Store store;
        QVERIFY(store.valid());
        QProcess* first = start(store);
        const std::optional<X11Window> window = m_desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "the first run showed no window");
        // The first run has written its start: log lines, the streak.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(store.logs()).entryList({QStringLiteral("activity-*.log")}, QDir::Files).isEmpty(), 20000);
        QTest::qWait(500);
        const QMap<QString, QString> before = snapshot(store);

        QProcess* second = start(store);
        QVERIFY(second->waitForStarted(30000));
        const std::optional<X11Window> box = m_desktop.wait_for_window(BOX_TITLE, APPEAR);
        QVERIFY2(box, "the second start showed no box");
        QCOMPARE(second->state(), QProcess::Running);
        // With no window manager the X server takes a focus request only when its time is not
        // before the last focus change, the box's, and a program learns the server's time only from
        // the events it gets. The user's pointer crossing into the first run's window gives it one;
        // a pointer left elsewhere (by an earlier test on this display) gives none, and its request
        // for the focus would be dropped, leaving it on the root window the box's end hands it to.
        QTRY_COMPARE_WITH_TIMEOUT(m_desktop.focused_window(), box->id, 10000);
        m_desktop.move_pointer_into(window->id, 10, 10);
        m_desktop.request_close(box->id);
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        // It printed the folder as every start does, and nothing else.
        QCOMPARE(QString::fromUtf8(second->readAllStandardOutput()),
            QStringLiteral(" Config dir: ") + store.configFolder() + QLatin1Char('\n'));

        QCOMPARE(snapshot(store), before);
        QTRY_COMPARE_WITH_TIMEOUT(m_desktop.focused_window(), window->id, 10000);
        QCOMPARE(first->state(), QProcess::Running);
        closeAndExpectZero(*first, *window);
    }

    // A power cut right after the locks' making leaves them empty; two starts at once both find
    // them. Held together in the knock (a test library preloaded into both), both have knocked
    // before either goes on, on every run.
    void twoStartsAtOnceOnAnEmptyLockShowOneWindow()
    {
        const Store store;
        QVERIFY(store.valid());
        for (const QString& folder : {store.configFolder(), store.storeFolder()}) {
            QVERIFY(QDir().mkpath(folder));
            QFile lock(folder + QStringLiteral("/korvane.lock"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.close();
        }
        const QTemporaryDir meeting;
        QVERIFY(meeting.isValid());

        QProcess* one = start(store, store, {}, true, meeting.path());
        QProcess* two = start(store, store, {}, true, meeting.path());
        const std::optional<X11Window> window = m_desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "neither start showed a window");
        const std::optional<X11Window> box = m_desktop.wait_for_window(BOX_TITLE, APPEAR);
        QVERIFY2(box, "no start said the program is already running");
        QCOMPARE(QDir(meeting.path()).entryList(QDir::Files).size(), 2);
        m_desktop.request_close(box->id);
        QTRY_VERIFY_WITH_TIMEOUT(one->state() == QProcess::NotRunning || two->state() == QProcess::NotRunning, 30000);
        QProcess* ended = one->state() == QProcess::NotRunning ? one : two;
        QProcess* running = ended == one ? two : one;
        QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended->exitCode(), 0);
        // The start that ended can show nothing more: one window was all there was.
        QCOMPARE(m_desktop.windows_titled(TITLE).size(), std::size_t{1});
        QCOMPARE(running->state(), QProcess::Running);
        closeAndExpectZero(*running, *window);
    }

    // Each its own configuration folder, one settings store: each would save its whole
    // configuration over the other's.
    void aStartOfAnotherConfigurationFolderOnTheSameStoreIsAlreadyRunning()
    {
        const Store store;
        const Store otherAppData;
        QVERIFY(store.valid() && otherAppData.valid());
        QProcess* first = start(store);
        QVERIFY(first->waitForStarted(30000));
        const std::optional<X11Window> window = m_desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "the first run showed no window");

        QProcess* second = start(otherAppData, store);
        QVERIFY(second->waitForStarted(30000));
        const std::optional<X11Window> box = m_desktop.wait_for_window(BOX_TITLE, APPEAR);
        QVERIFY2(box, "the second start showed no box");
        m_desktop.request_close(box->id);
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(m_desktop.windows_titled(TITLE).size(), std::size_t{1});
        // It gave back the configuration folder it took on its way.
        QVERIFY(!QFileInfo::exists(otherAppData.configFolder() + QStringLiteral("/korvane.lock")));
        QCOMPARE(first->state(), QProcess::Running);
        closeAndExpectZero(*first, *window);
    }

    void aKilledRunDoesNotLockTheNextOneOut()
    {
        const Store store;
        QVERIFY(store.valid());
        const QString lock = store.configFolder() + QStringLiteral("/korvane.lock");
        QProcess* killed = start(store);
        QVERIFY2(m_desktop.wait_for_window(TITLE, APPEAR), "the first run showed no window");
        QVERIFY(QFileInfo::exists(lock));
        killed->kill();
        QVERIFY(killed->waitForFinished(30000));
        QCOMPARE(killed->exitStatus(), QProcess::CrashExit);
        QVERIFY2(QFileInfo::exists(lock), "a killed run leaves its lock file");
        // The display takes a moment to drop the killed run's window.
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.wait_for_window(TITLE, std::chrono::milliseconds(0)), 10000);

        QProcess* next = start(store);
        const std::optional<X11Window> window = m_desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "the run after a killed one showed no window");
        QVERIFY(!m_desktop.wait_for_window(BOX_TITLE, std::chrono::milliseconds(0)));
        closeAndExpectZero(*next, *window);
    }

    void todaysLogsAsNamedPipesDoNotHoldTheWindowBack()
    {
        const Store store;
        QVERIFY(store.valid());
        QVERIFY(QDir().mkpath(store.logs()));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Patient enough for a slow start; a start that opens a pipe waits until it is freed.
        const auto patience = std::chrono::seconds(20);
        const NamedPipe activity(store.logs() + QStringLiteral("/activity-") + today + QStringLiteral(".log"), patience);
        const NamedPipe diagnostic(store.logs() + QStringLiteral("/korvane-") + today + QStringLiteral(".log"), patience);
        QVERIFY(activity.made() && diagnostic.made());

        QProcess* process = start(store);
        const std::optional<X11Window> window = m_desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "no window appeared");
        QVERIFY2(!activity.ran_out_of_patience() && !diagnostic.ran_out_of_patience(), "the start waited on a pipe");
        closeAndExpectZero(*process, *window);
    }

    void settingsFallbacksAsNamedPipesDoNotHoldTheWindowBack_data()
    {
        QTest::addColumn<bool>("systemWide");
        QTest::addColumn<QString>("name");
        QTest::newRow("the organisation's file") << false << QStringLiteral("SampKorvane.conf");
        QTest::newRow("the system's store file") << true << QStringLiteral("SampKorvane/UserData.conf");
        QTest::newRow("the system's organisation file") << true << QStringLiteral("SampKorvane.conf");
    }

    void settingsFallbacksAsNamedPipesDoNotHoldTheWindowBack()
    {
        QFETCH(bool, systemWide);
        QFETCH(QString, name);

        const Store store;
        QVERIFY(store.valid());
        const QDir root(systemWide ? store.systemSettings.path() : store.settings.path());
        QVERIFY(root.mkpath(QFileInfo(name).path()));
        const NamedPipe pipe(root.filePath(name), std::chrono::seconds(20));
        QVERIFY(pipe.made());

        QProcess* process = start(store);
        const std::optional<X11Window> window = m_desktop.wait_for_window(TITLE, APPEAR);
        QVERIFY2(window, "no window appeared");
        QVERIFY2(!pipe.ran_out_of_patience(), "the start waited on a pipe");
        closeAndExpectZero(*process, *window);
    }
};

QTEST_GUILESS_MAIN(WindowProcessTest)
#include "window_process_test.moc"
