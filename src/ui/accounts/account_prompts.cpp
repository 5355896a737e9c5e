/*
 * Shows the account prompts with Qt: a directory picker, boxes that hold the caller until they are
 * answered, and a message that goes away after a given time.
 */
#include "ui/accounts/account_prompts.h"

#include "integration/transient_message.h"

#include <QFileDialog>
#include <QMessageBox>

namespace korvane::ui {

namespace {

// Shared by the three box methods; returns the value of the button that closed the box.
int run_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // Left to detect the format itself, Qt would render a nickname or folder that looks like HTML
    // as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec();
}

} // namespace

QString QtAccountPrompts::choose_folder(QWidget* parent, const QString& caption)
{
    // Gives an empty text when the picker is cancelled, which change_account_folder takes as no
    // change.
    return QFileDialog::getExistingDirectory(parent, caption);
}

bool QtAccountPrompts::ask(QWidget* parent, const QString& title, const QString& text)
{
    // Any result but Yes counts as a refusal. Yes is the default button, so Enter accepts.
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

void QtAccountPrompts::toast(QWidget* parent, const QString& title, const QString& text, int timeout_ms)
{
    integration::show_temp_message(parent, title, text, timeout_ms);
}

} // namespace korvane::ui
