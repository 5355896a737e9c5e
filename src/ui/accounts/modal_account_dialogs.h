#pragma once

// The account dialogs as the user sees them: built anew on the main window and run with exec.

#include "ui/accounts/account_commands.h"

#include <QPointer>

namespace korvane::ui {

class ModalAccountDialogs final : public AccountDialogRunner {
public:
    ModalAccountDialogs(QWidget* window, AccountDialogHost& host);

    [[nodiscard]] std::optional<NewAccountEntry> ask_new_account(const QString& default_folder,
        const QString& theme_color) override;
    [[nodiscard]] std::optional<QString> ask_new_password(const QString& nickname) override;

private:
    QPointer<QWidget> m_window;
    AccountDialogHost& m_host;
};

} // namespace korvane::ui
