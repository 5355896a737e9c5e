#include "accounts/account_prompts.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QSpinBox>
#include <QtTest>

using korvane::accounts::QtAccountPrompts;

namespace {

// The start values differ from what the tests expect, such as AutoText against PlainText, so a box
// that was never inspected fails the comparisons. The member order matches the brace list that
// fills it.
struct BoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QWidget* parent = nullptr;
};

// Notes the next message box and answers it with Enter, which presses its default button.
void answer_next_box_with_enter(BoxSeen& seen)
{
    // The timer holds only a reference, so the caller's struct must live until the box has been
    // answered.
    QTimer::singleShot(0, qApp, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->icon(), box->windowTitle(), box->text(), box->textFormat(), box->standardButtons(),
            box->standardButton(box->defaultButton()), box->parentWidget()};
        QTest::keyClick(box, Qt::Key_Return);
    });
}

} // namespace

class AccountPromptsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRealBoxesShowTheUsersTextAsPlainText()
    {
        QtAccountPrompts prompts;
        QWidget window;
        // The tags would make Qt's AutoText pick rich text and swallow them, so only an explicit
        // plain-text format shows the name as typed.
        const QString text = QStringLiteral("Parola pentru '<b>Ion</b>' a fost schimbată.");
        BoxSeen seen;

        answer_next_box_with_enter(seen);
        // Enter presses the default button, so a true result also shows that Yes is wired to it.
        QVERIFY(prompts.ask_yes_no(&window, QStringLiteral("Enable CLEO Korvane?"), text));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen.defaultButton, QMessageBox::Yes);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.parent, &window);

        const struct {
            void (QtAccountPrompts::*show)(QWidget*, const QString&, const QString&);
            QMessageBox::Icon icon;
        } boxes[] = {{&QtAccountPrompts::inform, QMessageBox::Information}, {&QtAccountPrompts::warn, QMessageBox::Warning},
            {&QtAccountPrompts::critical, QMessageBox::Critical}};
        for (const auto& box : boxes) {
            // One timer answers one box, so each pass queues its own.
            answer_next_box_with_enter(seen);
            (prompts.*box.show)(&window, QStringLiteral("Success"), text);
            QCOMPARE(seen.icon, box.icon);
            QCOMPARE(seen.title, QStringLiteral("Success"));
            QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(seen.format, Qt::PlainText);
            QCOMPARE(seen.text, text);
        }
    }

    void theDelayPromptShowsTheNicknameAsPlainText()
    {
        QtAccountPrompts prompts;
        QWidget window;
        const QString label = QStringLiteral("Seconds before submitting the password for '<b>x</b> & \"q\"':");
        struct {
            QString title;
            QString label;
            Qt::TextFormat format = Qt::AutoText;
            int value = 0;
            int minimum = 0;
            int maximum = 0;
            QWidget* parent = nullptr;
        } seen;
        const auto answer_next = [&](int typed, bool accept) {
            // This lambda runs after answer_next has returned, so typed and accept are copied,
            // while seen refers to the test's own struct.
            QTimer::singleShot(0, qApp, [&seen, typed, accept] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // QInputDialog offers no getter for its label's text format, so the label widget
                // itself is looked up.
                const auto* shown = dialog->findChild<QLabel*>();
                QVERIFY(shown);
                const auto* spin = dialog->findChild<QSpinBox*>();
                QVERIFY(spin);
                seen = {dialog->windowTitle(), shown->text(), shown->textFormat(), spin->value(), spin->minimum(),
                    spin->maximum(), dialog->parentWidget()};
                // Typing comes after the copy, so seen.value keeps the starting 20 and not the
                // typed 42.
                dialog->setIntValue(typed);
                accept ? dialog->accept() : dialog->reject();
            });
        };

        answer_next(42, true);
        QCOMPARE(prompts.ask_integer(&window, QStringLiteral("Set timer delay"), label, 20, 5, 60, 1), std::optional<int>(42));
        QCOMPARE(seen.title, QStringLiteral("Set timer delay"));
        QCOMPARE(seen.label, label);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.value, 20);
        QCOMPARE(seen.minimum, 5);
        QCOMPARE(seen.maximum, 60);
        QCOMPARE(seen.parent, &window);

        // Rejecting with 42 already typed must give no value, neither 42 nor the initial 20.
        answer_next(42, false);
        QCOMPARE(prompts.ask_integer(&window, QStringLiteral("Set timer delay"), label, 20, 5, 60, 1), std::nullopt);
    }

    // The dialog's label is its spin box's buddy, and a buddy's label reads "&" as a shortcut
    // marker even in plain text. What is drawn must be the nickname as stored, so the label is
    // compared with a plain label of the same text, font and size, which no buddy touches.
    void theDelayPromptDrawsEveryAmpersandOfTheNickname_data()
    {
        QTest::addColumn<QString>("label");
        const QString before = QStringLiteral("Seconds before submitting the password for '");
        QTest::newRow("ampersand before a letter") << before + QStringLiteral("Tom&Jerry':");
        QTest::newRow("markup and a lone ampersand") << before + QStringLiteral("<b>x</b> & \"q\"':");
        QTest::newRow("doubled ampersand") << before + QStringLiteral("a&&b':");
    }

    void theDelayPromptDrawsEveryAmpersandOfTheNickname()
    {
        QFETCH(QString, label);
        QtAccountPrompts prompts;
        QWidget window;
        QImage drawn;
        QImage expected;
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* shown = dialog->findChild<QLabel*>();
            QVERIFY(shown);
            drawn = shown->grab().toImage();
            QLabel plain;
            plain.setTextFormat(Qt::PlainText);
            plain.setText(label);
            plain.setFont(shown->font());
            plain.setPalette(shown->palette());
            plain.setAlignment(shown->alignment());
            plain.setContentsMargins(shown->contentsMargins());
            plain.resize(shown->size());
            expected = plain.grab().toImage();
            dialog->reject();
        });
        QCOMPARE(prompts.ask_integer(&window, QStringLiteral("Set timer delay"), label, 20, 5, 60, 1), std::nullopt);
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn.size(), expected.size());
        QVERIFY2(drawn.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32),
            "the label is drawn otherwise than its plain text");
    }
};

QTEST_MAIN(AccountPromptsTest)
#include "account_prompts_test.moc"
