#pragma once

// The commands on one whole account: add, delete, change its saved password or its folder, and the
// CLEO install offer for a folder an account has just been given. They change the configuration's
// account list, save it and have the table rebuilt; they never touch the table's cells.

#include "accounts/account_record.h"
#include "ui/accounts/account_dialog_host.h"

#include <QString>

#include <optional>

class QWidget;

namespace korvane::accounts {
struct Config;
}

namespace korvane::ui {

// What the add-account dialog gives back after acceptance, as typed.
struct NewAccountEntry {
    QString nickname;
    QString password;
    QString folder;
};

// Runs the account dialogs modally; tests answer for the user.
class AccountDialogRunner {
public:
    virtual ~AccountDialogRunner() = default;
    // None when the dialog was rejected.
    [[nodiscard]] virtual std::optional<NewAccountEntry> ask_new_account(const QString& default_folder,
        const QString& theme_color) = 0;
    [[nodiscard]] virtual std::optional<QString> ask_new_password(const QString& nickname) = 0;

protected:
    AccountDialogRunner() = default;
    AccountDialogRunner(const AccountDialogRunner&) = default;
    AccountDialogRunner& operator=(const AccountDialogRunner&) = default;
};

// What the commands use of the main window.
class AccountCommandsHost : public AccountDialogHost {
public:
    // The parent of the boxes, pickers and messages.
    [[nodiscard]] virtual QWidget* window() = 0;
    [[nodiscard]] virtual accounts::Config& config() = 0;
    [[nodiscard]] virtual QString theme_color() const = 0;
    virtual void save_config() = 0;
    virtual void refresh_account_list() = 0;
    // Forgets the account's live status; none is no error.
    virtual void clear_account_status(const accounts::AccountRecord& record) = 0;
    virtual void update_launch_button_state() = 0;
    // The account table's current row (negative for none) and whether a row is selected.
    [[nodiscard]] virtual int current_row() const = 0;
    [[nodiscard]] virtual bool is_row_selected(int row) const = 0;
};

class AccountCommands {
public:
    AccountCommands(AccountCommandsHost& host, AccountDialogRunner& dialogs);

    void add_account();
    // The table's current row, only when it is also selected: a cleared selection keeps a current
    // row, and a click must not delete an account that does not look selected.
    void remove_account();
    // This record, wherever it is in the list now; nothing when it is gone.
    void remove_account_record(const accounts::AccountRecordPtr& record);
    void change_account_password(int row);
    void change_account_password(const accounts::AccountRecordPtr& record);
    // The directory picker, then the new folder with its install offer.
    void change_account_folder(const accounts::AccountRecordPtr& record);
    void offer_cleo_install_for_folder(const QString& folder);

private:
    [[nodiscard]] accounts::AccountList& accounts();

    AccountCommandsHost& m_host;
    AccountDialogRunner& m_dialogs;
};

} // namespace korvane::ui
