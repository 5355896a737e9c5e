#include "accounts/account_prompts.h"

#include "integration/accepted_answer.h"
#include "integration/plain_message_box.h"
#include "integration/transient_message.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace korvane::accounts {

QString QtAccountPrompts::choose_folder(QWidget* parent, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption);
}

// Comparing with Yes makes any other result false. Yes is also the default button, so pressing
// Enter agrees.
bool QtAccountPrompts::ask_yes_no(QWidget* parent, const QString& title, const QString& text)
{
    return integration::exec_plain_message_box(parent, QMessageBox::Question, title, text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void QtAccountPrompts::inform(QWidget* parent, const QString& title, const QString& text)
{
    integration::show_plain_message(parent, QMessageBox::Information, title, text);
}

void QtAccountPrompts::warn(QWidget* parent, const QString& title, const QString& text)
{
    integration::show_plain_message(parent, QMessageBox::Warning, title, text);
}

void QtAccountPrompts::critical(QWidget* parent, const QString& title, const QString& text)
{
    integration::show_plain_message(parent, QMessageBox::Critical, title, text);
}

std::optional<int> QtAccountPrompts::ask_integer(QWidget* parent, const QString& title, const QString& label,
    int value, int minimum, int maximum, int step)
{
    // QInputDialog::getInt as it stands, with the label made plain: it holds the nickname.
    QPointer<QInputDialog> dialog = new QInputDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    dialog->setIntRange(minimum, maximum);
    dialog->setIntValue(value);
    dialog->setIntStep(step);
    // The dialog lays itself out on its first size hint, and there makes the label its spin box's
    // buddy; a buddy's label takes every "&" for a shortcut marker, plain text or not, and keeps
    // doing so until its text changes. Laid out now, without the buddy and with its text made
    // anew, the label draws the nickname as it is stored.
    static_cast<void>(dialog->sizeHint());
    if (auto* shown = dialog->findChild<QLabel*>()) {
        shown->setTextFormat(Qt::PlainText);
        shown->setBuddy(nullptr);
        shown->clear();
        shown->setText(label);
    }
    return integration::accepted_answer(dialog, [](const QInputDialog& shown) { return shown.intValue(); });
}

void QtAccountPrompts::toast(QWidget* parent, const QString& title, const QString& text, int timeout_ms)
{
    integration::show_temp_message(parent, title, text, timeout_ms);
}

} // namespace korvane::accounts
