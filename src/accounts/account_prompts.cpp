#include "accounts/account_prompts.h"

#include "integration/transient_message.h"

#include <QInputDialog>
#include <QMessageBox>

namespace korvane::accounts {

bool QtAccountPrompts::ask_yes_no(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void QtAccountPrompts::inform(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void QtAccountPrompts::warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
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

void QtAccountPrompts::show_transient(QWidget* parent, const QString& title, const QString& text, int timeout_ms)
{
    integration::show_temp_message(parent, title, text, timeout_ms);
}

} // namespace korvane::accounts
