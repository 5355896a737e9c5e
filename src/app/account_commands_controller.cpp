/*
 * Binds the account commands, their dialogs and the table's context menu to the main window. Those
 * parts call back into this object through host interfaces, and nearly every call is passed
 * straight on to the window or the account table. Settings, accounts, CLEO state and logging
 * therefore stay in the window, and the controller keeps no copy of them. Row actions from the
 * menu go through the window's account_rows(), and a connect becomes a login sequence started on
 * the window.
 */
#include "app/account_commands_controller.h"

#include "accounts/config.h"
#include "app/account_table_controller.h"
#include "app/samp_launcher.h"
#include "login/login_sequence.h"
#include "ui/accounts/account_table.h"

#include <QItemSelectionModel>

namespace korvane::app {

// m_dialogs is built before m_commands and m_commands before m_menu, since each is handed to the
// next. All three also receive this object as host while it is still being constructed.
AccountCommandsController::AccountCommandsController(SampLauncher& window, ui::AccountTable& table)
    : m_window(window)
    , m_table(table)
    , m_dialogs(&window, *this)
    , m_commands(*this, m_dialogs)
    , m_menu(&window, *this, m_commands)
{
}

// ---- ui::AccountDialogHost ----------------------------------------------------------------------

void AccountCommandsController::add_log(const QString& message, const QString& level, const QString& account,
    bool user_visible)
{
    m_window.add_log(message, level, account, user_visible);
}

integration::CleoService& AccountCommandsController::cleo()
{
    return m_window.cleo_service();
}

ui::CleoPromptedFolders& AccountCommandsController::cleo_prompted_folders()
{
    return m_window.cleo_prompted_folders();
}

// ---- ui::AccountCommandsHost --------------------------------------------------------------------

QWidget* AccountCommandsController::window()
{
    return &m_window;
}

accounts::Config& AccountCommandsController::config()
{
    return m_window.config();
}

QString AccountCommandsController::theme_color() const
{
    return m_window.theme_color();
}

void AccountCommandsController::save_config()
{
    // Every save of this concern follows a change the user made.
    m_window.save_user_edit();
}

void AccountCommandsController::refresh_account_list()
{
    m_window.refresh_account_list();
}

void AccountCommandsController::clear_account_status(const accounts::AccountRecord& record)
{
    m_window.account_rows().clear_account_status(record);
}

void AccountCommandsController::update_launch_button_state()
{
    m_window.update_launch_button_state();
}

int AccountCommandsController::current_row() const
{
    // Gives -1 when the table has no current item. The current row need not be a selected one, so
    // is_row_selected() answers that separately.
    return m_table.currentRow();
}

bool AccountCommandsController::is_row_selected(int row) const
{
    const QItemSelectionModel* selection = m_table.selectionModel();
    // True only when every item of the row is selected; a table without a selection model has no
    // selected rows.
    return selection && selection->isRowSelected(row, QModelIndex());
}

// ---- ui::AccountMenuHost ------------------------------------------------------------------------

QTableWidget& AccountCommandsController::account_table()
{
    return m_table;
}

accounts::AccountList& AccountCommandsController::accounts()
{
    // The list is the one inside the object config() returns, so a change made through either is
    // seen through both.
    return m_window.config().accounts;
}

bool AccountCommandsController::can_connect_account() const
{
    // One sequence at a time: a start while one runs would only be refused.
    return !m_window.login_sequence().is_running();
}

void AccountCommandsController::connect_account(const accounts::AccountRecordPtr& record, int row)
{
    // The queue holds just this record and its row, whatever else is selected. The result is
    // dropped, so the menu does not learn from this call whether a sequence started.
    static_cast<void>(m_window.launch_account_sequence(login::LaunchQueue{{record, row}}));
}

void AccountCommandsController::set_timer_delay_for_account(const accounts::AccountRecordPtr& record)
{
    m_window.account_rows().actions().set_timer_delay_for_account(record);
}

void AccountCommandsController::recalibrate_timer_for_account(const accounts::AccountRecordPtr& record)
{
    m_window.account_rows().actions().recalibrate_timer_for_account(record);
}

void AccountCommandsController::show_cleo_status_for_account(const accounts::AccountRecordPtr& record)
{
    m_window.account_rows().actions().show_cleo_status_for_account(record);
}

} // namespace korvane::app
