#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The built program, started as a user would start it.
class EntryTest : public QObject {
    Q_OBJECT

private:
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
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

private Q_SLOTS:
    void withoutAppDataItExitsWithStatusOneAndSaysWhy()
    {
        QProcessEnvironment environment = baseEnvironment();
        environment.remove(QStringLiteral("APPDATA"));
        QProcess* process = start(this, environment);
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 1);
        QVERIFY(process->readAllStandardError().contains("APPDATA"));
        QCOMPARE(process->readAllStandardOutput(), QByteArray());
    }

    void aWindowThatCannotBeBuiltEndsWithStatusOne()
    {
        const QTemporaryDir appData;
        const QTemporaryDir settings;
        QVERIFY(appData.isValid() && settings.isValid());
        // A file where the log folder belongs: the window's construction fails.
        QVERIFY(QDir().mkpath(appData.filePath(QStringLiteral("SampKorvane"))));
        QFile blocker(appData.filePath(QStringLiteral("SampKorvane/logs")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("APPDATA"), appData.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
        QProcess* process = start(this, environment);
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 1);
        QVERIFY(process->readAllStandardError().contains("log folder"));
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
        QVERIFY(!process->waitForFinished(500));
        QCOMPARE(process->state(), QProcess::Running);
        process->kill();
        QVERIFY(process->waitForFinished(30000));
        // The configuration folder first; then only the window's activation diagnostics.
        const QStringList lines = QString::fromUtf8(process->readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral(" Config dir: ") + folder);
        QCOMPARE(lines.back(), QString());
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].startsWith(QStringLiteral("[INFO] Aplicația ")), qPrintable(lines[i]));
    }
};

QTEST_GUILESS_MAIN(EntryTest)
#include "entry_test.moc"
