/*
 * Pins down a number field for 1 to 30 that takes loose text and corrects it when the focus leaves
 * or when value is read. Tables feed numbers to the constructor and texts to setText and
 * normalized. Entering selects all once, and again only after the field was left; that selection
 * runs later from the event loop, so the focus tests let the loop turn before they look.
 */
#include "ui/settings/delay_line_edit.h"

#include <QFocusEvent>
#include <QIntValidator>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

using korvane::ui::DelayLineEdit;

namespace {

// Sends the event straight to the field, which handles it before sendEvent returns, so no window
// or real focus is needed.
void leave(DelayLineEdit& field)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &focusOut);
}

// A window with a field and a second widget to move the focus to.
struct FocusWindow {
    FocusWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        field = new DelayLineEdit(12, &window);
        layout->addWidget(other);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
    }
    // Owns both widgets as their parent; the pointers below are not deleted separately.
    QWidget window;
    QLineEdit* other = nullptr;
    DelayLineEdit* field = nullptr;
};

} // namespace

class DelayLineEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void construction_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("in range") << 17 << "17";
        QTest::newRow("lowest") << 1 << "1";
        QTest::newRow("highest") << 30 << "30";
        QTest::newRow("zero") << 0 << "1";
        QTest::newRow("negative") << -4 << "1";
        QTest::newRow("too high") << 45 << "30";
    }

    void construction()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        const DelayLineEdit field(value);
        QCOMPARE(field.text(), text);
        QCOMPARE(field.alignment(), Qt::AlignCenter);
        QCOMPARE(field.size(), QSize(82, 32));
        const auto* validator = qobject_cast<const QIntValidator*>(field.validator());
        QVERIFY(validator != nullptr);
        QCOMPARE(validator->parent(), &field);
        QCOMPARE(validator->bottom(), 1);
        QCOMPARE(validator->top(), 30);
    }

    void withoutAValueItShowsFive()
    {
        QCOMPARE(DelayLineEdit().text(), QStringLiteral("5"));
    }

    void leavingTheFieldCorrectsItsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("empty") << "" << "5";
        QTest::newRow("blank") << "   " << "5";
        QTest::newRow("zero") << "0" << "1";
        QTest::newRow("too high") << "45" << "30";
        QTest::newRow("negative") << "-7" << "1";
        QTest::newRow("surrounded by blanks") << " 12 " << "12";
        QTest::newRow("leading zeros") << "007" << "7";
        QTest::newRow("plus sign") << "+9" << "9";
        QTest::newRow("not a number") << "abc" << "5";
        // No rounding and no partial reading: 2.5 gives neither 2 nor 3, just as 12s below does
        // not give 12.
        QTest::newRow("decimal") << "2.5" << "5";
        QTest::newRow("digits then letters") << "12s" << "5";
        // Too many digits for an int still count as too high and give 30, not the 5 used for text
        // that is no number.
        QTest::newRow("longer than any integer") << "123456789012345678901234567890" << "30";
        QTest::newRow("unchanged") << "30" << "30";
    }

    void leavingTheFieldCorrectsItsText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        DelayLineEdit field;
        // setText is not held back by the validator, so texts that could not be typed get here as
        // well.
        field.setText(typed);
        leave(field);
        QCOMPARE(field.text(), corrected);
        QCOMPARE(DelayLineEdit::normalized(typed), corrected.toInt());
    }

    void valueCorrectsTheTextWhileTheFieldKeepsFocus()
    {
        FocusWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window.window));
        window.field->setFocus();
        QTRY_VERIFY(window.field->hasFocus());
        window.field->setText(QStringLiteral("45"));
        // Reading has a side effect: it writes the corrected 30 back into the field, with no focus
        // change needed.
        QCOMPARE(window.field->value(), 30);
        QCOMPARE(window.field->text(), QStringLiteral("30"));
        QVERIFY(window.field->hasFocus());
    }

    void enteringSelectsAllOnceUntilTheFieldIsLeft()
    {
        FocusWindow window;
        QVERIFY(QTest::qWaitForWindowActive(&window.window));
        DelayLineEdit* field = window.field;
        window.other->setFocus();
        const QPoint middle = field->rect().center();

        // A click into the field selects its text once the event loop has run, although the
        // click itself placed the cursor.
        QTest::mouseClick(field, Qt::LeftButton, {}, middle);
        QVERIFY(field->hasFocus());
        QTRY_COMPARE(field->selectedText(), QStringLiteral("12"));

        // A second click while the field keeps the focus only places the cursor.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(field, Qt::LeftButton, {}, middle);
        // Gives a wrongly scheduled selection time to run, as the check would otherwise pass too
        // early.
        QTest::qWait(20);
        QVERIFY2(field->selectedText().isEmpty(), qPrintable(field->selectedText()));

        // Leaving the field arms it again; entering by Tab selects all once more.
        window.other->setFocus();
        QVERIFY(!field->hasFocus());
        field->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        QCOMPARE(field->selectedText(), QStringLiteral("12"));
    }

    void noSelectAllRunsOnceTheFieldIsGone()
    {
        QPointer<DelayLineEdit> field = new DelayLineEdit(8);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &focusIn);
        // Deleted before the event loop turns, with the selection from the focus event still
        // pending. A step not bound to the field would run during the wait and touch freed memory.
        delete field.data();
        // The scheduled step belonged to the field and went with it.
        QTest::qWait(20);
        QVERIFY(field.isNull());
    }
};

QTEST_MAIN(DelayLineEditTest)
#include "delay_line_edit_test.moc"
