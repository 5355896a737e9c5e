#include "app/single_instance.h"
#include "integration/platform/standin/window_control.h"

#include <QTemporaryDir>
#include <QtTest>

using korvane::app::SingleInstance;
namespace standin = korvane::platform::standin;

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
        SingleInstance first(folder.path());
        QCOMPARE(first.standing(), SingleInstance::Standing::first);
        int broughtForward = 0;
        first.on_window_asked([&broughtForward] { ++broughtForward; });

        SingleInstance later(folder.path());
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
        SingleInstance first(folder.path());
        SingleInstance later(folder.path());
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
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
