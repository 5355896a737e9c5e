/*
 * Checks short messages that appear as modeless child dialogs of a window and close by themselves.
 * Each message has its own timer as a child, and closing deletes the dialog and the timer
 * together. Tests find the messages among the parent's direct children and hold them in QPointers,
 * which turn null on deletion. A parent that reports a shutdown gets no message.
 */
#include "integration/transient_message.h"

#include "integration/shutdown_state.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using korvane::integration::show_temp_message;

namespace {

// Stands in for the main window, the one parent that reports a shutdown.
class FakeMainWindow : public QWidget, public korvane::integration::ShutdownState {
public:
    [[nodiscard]] bool is_shutting_down() const override { return shuttingDown; }
    bool shuttingDown = false;
};

QList<QDialog*> messages_of(const QWidget& parent)
{
    // Direct children only, so that a message belonging to a dialog is not counted for the window
    // above it.
    return parent.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
}

} // namespace

class TransientMessageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsAModelessWindowThatClosesItselfAfterItsTimeOut()
    {
        FakeMainWindow window;
        window.show();
        QElapsedTimer clock;
        // Started before the message is shown, so the measured time cannot come out shorter than
        // the message's life.
        clock.start();
        show_temp_message(&window, QStringLiteral("Salvat"), QStringLiteral("Setările au fost salvate ✓"), 300);

        const QList<QDialog*> shown = messages_of(window);
        QCOMPARE(shown.size(), 1);
        const QPointer<QDialog> message = shown.first();
        QVERIFY(message->isVisible());
        QVERIFY(!message->isModal());
        QCOMPARE(message->windowTitle(), QStringLiteral("Salvat"));
        const QList<QLabel*> labels = message->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("Setările au fost salvate ✓"));
        // The default format would let Qt guess and render a text that looks like markup.
        QCOMPARE(labels.first()->textFormat(), Qt::PlainText);

        QTRY_VERIFY_WITH_TIMEOUT(message.isNull(), 10000);
        // The bound is 200 for a time-out of 300 because Qt's default timers are coarse and may
        // fire a little early.
        QVERIFY2(clock.elapsed() >= 200, "closed about its time-out, not at once");
    }

    void messagesKeepTheirOwnTimeOuts()
    {
        FakeMainWindow window;
        show_temp_message(&window, QStringLiteral("First"), QStringLiteral("short"), 50);
        // Ten minutes: far beyond the length of the test, so only a mix-up of the timers could
        // close this one.
        show_temp_message(&window, QStringLiteral("Second"), QStringLiteral("long"), 600000);
        // No events have been handled since the first call, so even the message of 50 ms is still
        // there. Children are listed in the order they were created.
        const QList<QDialog*> shown = messages_of(window);
        QCOMPARE(shown.size(), 2);
        const QPointer<QDialog> shortOne = shown.at(0);
        const QPointer<QDialog> longOne = shown.at(1);

        QTRY_VERIFY_WITH_TIMEOUT(shortOne.isNull(), 10000);
        QVERIFY(!longOne.isNull());
        QVERIFY(longOne->isVisible());
    }

    void aZeroOrNegativeTimeOutClosesOnTheNextEventLoopPass()
    {
        for (const int timeout : {0, -5}) {
            FakeMainWindow window;
            show_temp_message(&window, QStringLiteral("t"), QStringLiteral("x"), timeout);
            // Even with no time left the message is created first, and closes only once the event
            // loop runs.
            QCOMPARE(messages_of(window).size(), 1);
            const QPointer<QDialog> message = messages_of(window).first();
            QTRY_VERIFY_WITH_TIMEOUT(message.isNull(), 10000);
        }
    }

    void nothingIsShownWhileTheMainWindowShutsDownButItsDialogsStillGetTheirs()
    {
        FakeMainWindow window;
        // Declared after the window, so it is destroyed first and leaves the window's children
        // before the window deletes those that remain. It is a direct child dialog too, and so
        // counts in the list below.
        QDialog settings(&window);
        window.shuttingDown = true;

        show_temp_message(&window, QStringLiteral("t"), QStringLiteral("dropped"));
        QVERIFY(messages_of(window).size() == 1 && messages_of(window).first() == &settings);
        // A dropped message must not leave a timer behind either.
        QVERIFY(window.findChildren<QTimer*>().isEmpty());

        // The dialog itself reports no shutdown, and the state of its parent is not looked up, so
        // the message is shown.
        show_temp_message(&settings, QStringLiteral("t"), QStringLiteral("shown"));
        QCOMPARE(messages_of(settings).size(), 1);
    }

    void aWindowClosedByTheUserTakesItsTimerWithIt()
    {
        FakeMainWindow window;
        show_temp_message(&window, QStringLiteral("t"), QStringLiteral("x"), 200);
        const QPointer<QDialog> message = messages_of(window).first();
        // The timer is a child of the message and not of the window, which is what makes it go
        // with the message.
        const QList<QTimer*> timers = message->findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        const QPointer<QTimer> timer = timers.first();
        QVERIFY(timer->isActive());

        message->close();
        // The deletion is deferred to the event loop, so it has to be waited for.
        QTRY_VERIFY(message.isNull());
        QVERIFY(timer.isNull());
        // The time-out passes with nothing left to fire.
        QTest::qWait(300);
        QVERIFY(messages_of(window).isEmpty());
    }
};

QTEST_MAIN(TransientMessageTest)
#include "transient_message_test.moc"
