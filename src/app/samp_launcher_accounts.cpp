// The account commands and the table's right-click menu, as the window's own operations.

#include "app/account_commands_controller.h"
#include "app/samp_launcher.h"

namespace korvane::app {

void SampLauncher::add_account()
{
    m_accountCommands->commands().add_account();
}

void SampLauncher::remove_account()
{
    m_accountCommands->commands().remove_account();
}

void SampLauncher::change_account_password(int row)
{
    m_accountCommands->commands().change_account_password(row);
}

void SampLauncher::offer_cleo_install_for_folder(const QString& folder)
{
    m_accountCommands->commands().offer_cleo_install_for_folder(folder);
}

void SampLauncher::show_context_menu(const QPoint& pos)
{
    m_accountCommands->context_menu().show_context_menu(pos);
}

} // namespace korvane::app
