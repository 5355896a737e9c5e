#include "accounts/account_prompts.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using korvane::accounts::QtAccountPrompts;

namespace {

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
        const QString text = QStringLiteral("Parola pentru '<b>Ion</b>' a fost schimbată.");
        BoxSeen seen;

        answer_next_box_with_enter(seen);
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
            answer_next_box_with_enter(seen);
            (prompts.*box.show)(&window, QStringLiteral("Success"), text);
            QCOMPARE(seen.icon, box.icon);
            QCOMPARE(seen.title, QStringLiteral("Success"));
            QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(seen.format, Qt::PlainText);
            QCOMPARE(seen.text, text);
        }
    }
};

QTEST_MAIN(AccountPromptsTest)
#include "account_prompts_test.moc"
