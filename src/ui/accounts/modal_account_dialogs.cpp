/*
 * Runs each account dialog modally from a local variable, so it is destroyed on return, and turns
 * its outcome into an optional that is empty unless the user accepted.
 */
#include "ui/accounts/modal_account_dialogs.h"

#include "ui/accounts/add_account_dialog.h"
#include "ui/accounts/password_dialog.h"

#include <QLineEdit>

namespace korvane::ui {

ModalAccountDialogs::ModalAccountDialogs(QWidget* window, AccountDialogHost& host) : m_window(window), m_host(host)
{
}

std::optional<NewAccountEntry> ModalAccountDialogs::ask_new_account(const QString& default_folder,
    const QString& theme_color)
{
    AddAccountDialog dialog(m_window, m_host, default_folder, theme_color);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The nickname and password are passed on as the fields hold them, while ask_new_password
    // returns the text trimmed by get_password.
    return NewAccountEntry {dialog.nickname_input()->text(), dialog.password_input()->text(), dialog.selected_folder()};
}

std::optional<QString> ModalAccountDialogs::ask_new_password(const QString& nickname)
{
    PasswordDialog dialog(nickname, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.get_password();
}

} // namespace korvane::ui
