#include "x11_desktop.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using korvane::testing::X11Desktop;
using korvane::testing::X11Window;

namespace {

const std::string TITLE = std::string("Korvane ") + KORVANE_SERVER_HOST + " V2";

} // namespace

// The built program on the X display that xvfb-run gives this test, as a user would see it.
class WindowProcessTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_appData;
    QTemporaryDir m_settings;
    // One connection for the whole run: the display resets whenever its last client leaves.
    X11Desktop m_desktop;

    QProcess* start(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("APPDATA"), m_appData.path());
        // The settings store of a Linux build lives under XDG_CONFIG_HOME: keep it off the user's.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_settings.path());
        auto* process = new QProcess(this);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(KORVANE_EXECUTABLE), arguments);
        return process;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_appData.isValid() && m_settings.isValid());
        if (!m_desktop.connected())
            QFAIL("no X display: run this test under xvfb-run");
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
        QProcess* process = start(arguments);
        QVERIFY(process->waitForStarted(30000));
        const std::optional<X11Window> window = desktop.wait_for_window(TITLE, std::chrono::seconds(30));
        QVERIFY2(window, "no window with the program's title appeared");
        QCOMPARE(window->width, 1120);
        QCOMPARE(window->height, 650);
        QCOMPARE(window->min_width, 940);
        QCOMPARE(window->min_height, 560);
        QVERIFY2(window->icon_words > 2, "the window carries no icon");
        QCOMPARE(process->state(), QProcess::Running);

        desktop.request_close(window->id);
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        QVERIFY(QDir(m_appData.filePath(QStringLiteral("SampKorvane/logs"))).exists());
    }
};

QTEST_GUILESS_MAIN(WindowProcessTest)
#include "window_process_test.moc"
