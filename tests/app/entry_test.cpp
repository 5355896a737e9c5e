/*
 * Runs the built program as a separate process and judges it from outside, by its files, its
 * output and whether it keeps running. Environment variables point the program at temporary
 * folders, so the user's own configuration stays out of it. The first activity log file serves as
 * the sign that the window is up, and the test then kills the process, which would not end by
 * itself. One test covers folders where the lock file cannot be made, the other an ordinary start.
 */
#include "program_runs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

// The built program, started as a user would start it.
class EntryTest : public QObject {
    Q_OBJECT

private:
    // Returns without waiting, so callers use waitForStarted. The parent owns the process.
    static QProcess* start(QObject* parent, const QProcessEnvironment& environment)
    {
        auto* process = new QProcess(parent);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(KORVANE_EXECUTABLE), {});
        return process;
    }

    static QProcessEnvironment baseEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program show its window on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

private Q_SLOTS:
    // A test that failed half-way leaves no run behind.
    void cleanup()
    {
        // Qt Test calls this after each test function and each data row, even a failed one. The
        // runs are children of this object, which is why it is passed on.
        korvane::testing::end_leftover_runs(*this);
    }

    // Two ways to make the lock impossible: a folder already has its name, or its parent folder
    // allows no new entries.
    void whereNoLockCanBeMadeItStartsAsBefore_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("a folder in the lock file's place") << false;
        QTest::newRow("a read-only configuration folder") << true;
    }

    void whereNoLockCanBeMadeItStartsAsBefore()
    {
#if !defined(Q_OS_UNIX)
        QSKIP("folder modes and the ordinary user are set up the Unix way");
#else
        QFETCH(bool, readOnly);
        const QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral("appdata/SampKorvane"));
        const QString logs = folder + QStringLiteral("/logs");
        const QString lock = folder + QStringLiteral("/korvane.lock");
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        // The logs folder must exist before the configuration folder turns read-only, as it could
        // not be created afterwards. It stays writable itself, so the log that signals the start
        // can still appear.
        QVERIFY(QDir().mkpath(logs) && QDir().mkpath(home.filePath(QStringLiteral("settings"))) && QDir().mkpath(runtime));
        // The runtime folder is meant to be accessible to its owner alone, and Qt complains about
        // wider modes.
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("APPDATA"), home.filePath(QStringLiteral("appdata")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("settings")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("HOME"), home.path());
        // Not made through start(), because the user change below has to be installed before the
        // process is launched.
        auto* process = new QProcess(this);
        process->setProcessEnvironment(environment);
        // So the scratch folder can go again, whatever the test finds.
        const auto restoreModes = qScopeGuard([folder] {
            // Deleting entries needs write permission on their folder. The guard is declared after
            // the temporary folder, so it runs before that folder is removed.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });

        if (!readOnly) {
            QVERIFY(QDir().mkpath(lock));
        } else {
            if (geteuid() == 0) {
                // Root writes into any folder: the run goes as an ordinary user who owns the store.
                const passwd* user = getpwnam("nobody");
                QVERIFY(user != nullptr);
                const uid_t uid = user->pw_uid;
                const gid_t gid = user->pw_gid;
                // The iterator below lists what is inside the folder but not the folder itself, so
                // this one is changed separately.
                QVERIFY(chown(home.path().toLocal8Bit().constData(), uid, gid) == 0);
                QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
                while (it.hasNext())
                    QVERIFY(chown(it.next().toLocal8Bit().constData(), uid, gid) == 0);
                process->setChildProcessModifier([uid, gid] {
                    // Runs in the child before the program is loaded. The order matters: once
                    // setuid has given up root, the groups could no longer be changed. On failure
                    // the child leaves at once instead of running the program as root.
                    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                        _exit(125);
                });
            }
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
        }

        process->start(QStringLiteral(KORVANE_EXECUTABLE), {});
        QVERIFY(process->waitForStarted(30000));
        // The window is up once the first entry of the run is written.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(logs).entryList({QStringLiteral("activity-*.log")}, QDir::Files).isEmpty(), 20000);
        QCOMPARE(process->state(), QProcess::Running);
        // True in both rows: the path is a folder in the first and does not exist in the second.
        QVERIFY(!QFileInfo(lock).isFile());
        process->kill();
        QVERIFY(process->waitForFinished(30000));
#endif
    }

    void withAppDataItPrintsTheConfigurationFolderAndStaysOpen()
    {
        const QTemporaryDir appData;
        const QTemporaryDir settings;
        QVERIFY(appData.isValid() && settings.isValid());
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("APPDATA"), appData.path());
        // The settings store of a Linux build lives under XDG_CONFIG_HOME: keep it off the user's.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        QProcess* process = start(this, environment);
        QVERIFY(process->waitForStarted(30000));
        const QString folder = appData.path() + QStringLiteral("/SampKorvane");
        const QString logs = folder + QStringLiteral("/logs");
        // The window is up once the first entry of the run is written.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(logs).entryList({QStringLiteral("activity-*.log")}, QDir::Files).isEmpty(), 30000);
        // A false result after 500 ms means the program has not ended.
        QVERIFY(!process->waitForFinished(500));
        QCOMPARE(process->state(), QProcess::Running);
        process->kill();
        // Once the process has finished, no more output can arrive, so the read below gets all of
        // it.
        QVERIFY(process->waitForFinished(30000));
        // The configuration folder first; then only the window's activation diagnostics.
        const QStringList lines = QString::fromUtf8(process->readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral(" Config dir: ") + folder);
        // Output that ends in a newline leaves an empty last part when split.
        QCOMPARE(lines.back(), QString());
        // Skips the first line and that empty last part: with three parts, just index 1 is
        // checked.
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].startsWith(QStringLiteral("[INFO] Aplicația ")), qPrintable(lines[i]));
    }
};

// No GUI application is needed here, since the window lives in the other process.
QTEST_GUILESS_MAIN(EntryTest)
#include "entry_test.moc"
