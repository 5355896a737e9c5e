#include "accounts/account_prompts.h"

#include "integration/transient_message.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace korvane::accounts {

namespace {

// Qt's standard box, but with its text taken as plain text: folder names and the installer's
// messages come from outside and must not be read as markup.
int run_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec();
}

} // namespace

QString QtAccountPrompts::choose_folder(QWidget* parent, const QString& caption)
{
    return QFileDialog::getExistingDirectory(parent, caption);
}

bool QtAccountPrompts::ask_yes_no(QWidget* parent, const QString& title, const QString& text)
{
    return run_box(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void QtAccountPrompts::inform(QWidget* parent, const QString& title, const QString& text)
{
    run_box(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtAccountPrompts::warn(QWidget* parent, const QString& title, const QString& text)
{
    run_box(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

std::optional<int> QtAccountPrompts::ask_integer(QWidget* parent, const QString& title, const QString& label,
    int value, int minimum, int maximum, int step)
{
    bool accepted = false;
    const int chosen = QInputDialog::getInt(parent, title, label, value, minimum, maximum, step, &accepted);
    if (!accepted)
        return std::nullopt;
    return chosen;
}

void QtAccountPrompts::toast(QWidget* parent, const QString& title, const QString& text, int timeout_ms)
{
    integration::show_temp_message(parent, title, text, timeout_ms);
}

} // namespace korvane::accounts
