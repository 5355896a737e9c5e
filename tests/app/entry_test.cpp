#include <QDir>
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

    void withAppDataItCreatesAndPrintsTheConfigurationFolder()
    {
        const QTemporaryDir appData;
        QVERIFY(appData.isValid());
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("APPDATA"), appData.path());
        QProcess* process = start(this, environment);
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitCode(), 0);
        const QString folder = appData.path() + QStringLiteral("/SampKorvane");
        QVERIFY(QDir(folder).exists());
        QCOMPARE(QString::fromUtf8(process->readAllStandardOutput()), QStringLiteral(" Config dir: ") + folder + '\n');
    }
};

QTEST_GUILESS_MAIN(EntryTest)
#include "entry_test.moc"
