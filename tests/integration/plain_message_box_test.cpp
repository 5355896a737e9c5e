/*
 * Runs real modal message boxes and checks what they show and return. As the call blocks until the
 * box is closed, each test first queues a zero timer, which then fires inside the box's own event
 * loop and acts on it from there.
 */
#include "integration/plain_message_box.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

using korvane::integration::exec_plain_message_box;

class PlainMessageBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTextIsShownAsItStandsAndTheAnswerReturned()
    {
        QWidget window;
        const QString text = QStringLiteral("<b>C:\\Jocuri</b> & GTA");
        QString seenText;
        // Starts at a value other than the expected one, so the check fails if the timer's code
        // never ran.
        Qt::TextFormat seenFormat = Qt::AutoText;
        QTimer::singleShot(0, &window, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenFormat = box->textFormat();
            QCOMPARE(box->parentWidget(), &window);
            // No is not the default button passed below, so getting it back shows that the real
            // answer is returned.
            box->done(QMessageBox::No);
        });
        QCOMPARE(exec_plain_message_box(&window, QMessageBox::Question, QStringLiteral("Title"), text,
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
            int(QMessageBox::No));
        QCOMPARE(seenText, text);
        QCOMPARE(seenFormat, Qt::PlainText);
    }

    void aParentThatGoesWhileTheBoxRunsTakesTheBoxWithIt()
    {
        auto window = std::make_unique<QWidget>();
        // Deletes the parent, and with it the box, while the call is still running. The timer
        // hangs on the application, which outlives the window. The call must then return NoButton
        // without touching the box again.
        QTimer::singleShot(0, qApp, [&window] { window.reset(); });
        QCOMPARE(exec_plain_message_box(window.get(), QMessageBox::Warning, QStringLiteral("Title"),
                     QStringLiteral("text"), QMessageBox::Ok, QMessageBox::Ok),
            int(QMessageBox::NoButton));
        QVERIFY(!window);
    }
};

QTEST_MAIN(PlainMessageBoxTest)
#include "plain_message_box_test.moc"
