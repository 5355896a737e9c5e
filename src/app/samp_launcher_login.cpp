// The main window's part of the login sequence: the sequence and its Qt scheduler, the launch
// button, close-all, and the window as the sequence's host.

#include "app/account_table_controller.h"
#include "integration/transient_message.h"
#include "app/launch_button.h"
#include "app/samp_launcher.h"
#include "app/window_login_host.h"
#include "login/close_all_games.h"
#include "login/login_sequence.h"
#include "login/qt/qt_scheduler.h"
#include "ui/accounts/account_table.h"

#include <QItemSelectionModel>
#include <QPushButton>

#include <cstdio>
#include <exception>

namespace korvane::app {

// The order of construction matters: the sequence holds references to the host and the scheduler,
// and the launch button needs the sequence. The host therefore receives the button last, through
// set_launch_button, which closes the circle. The two buttons, the table and m_accountRows are
// dereferenced here, so they must exist before this runs.
void SampLauncher::build_login()
{
    WindowLoginHost::Window window;
    window.widget = this;
    window.config = [this]() -> accounts::Config& { return config(); };
    window.shutting_down = [this] { return m_shuttingDown; };
    window.add_log = [this](const QString& message, const QString& level, const QString& account, bool user_visible) {
        add_log(message, level, account, user_visible);
    };
    window.save_config = [this] { save_config(); };
    window.refresh_account_list = [this] { refresh_account_list(); };
    // The address is copied once, here, while the configuration is fetched through its callback at
    // each use. A changed account list or setting reaches the host by itself; a changed
    // m_serverHost or m_serverPort does not.
    window.server_host = m_serverHost;
    window.server_port = m_serverPort;

    m_loginScheduler = std::make_unique<login::QtScheduler>();
    m_loginHost = std::make_unique<WindowLoginHost>(std::move(window), m_accountRows->statuses(), *m_btnCloseAll);
    m_loginSequence = std::make_unique<login::LoginSequence>(*m_loginHost, *m_loginScheduler);
    m_launchButton = std::make_unique<LaunchButton>(*m_btnLaunch, *m_accountTable, *m_loginSequence,
        LaunchButton::Hooks{[this] { return get_base_button_style(true); }, [this] { refresh_account_list(); },
            [this] { return m_shuttingDown; }, [this]() -> const accounts::AccountList& { return config().accounts; },
            [this](const QString& title, const QString& text, int timeout_ms) {
                integration::show_temp_message(this, title, text, timeout_ms);
            }});
    m_loginHost->set_launch_button(*m_launchButton);
    m_closeAll = std::make_unique<login::CloseAllGames>(*m_loginHost, *m_loginScheduler);

    // Connected only after the objects exist, because launch_handler and close_all_accounts
    // dereference theirs without a null check.
    connect(m_btnLaunch, &QPushButton::clicked, this, &SampLauncher::launch_handler);
    connect(m_btnCloseAll, &QPushButton::clicked, this, &SampLauncher::close_all_accounts);
    connect(m_accountTable, &QTableWidget::itemSelectionChanged, this, &SampLauncher::update_launch_button_state);
}

void SampLauncher::launch_handler()
{
    m_launchButton->launch_handler();
}

bool SampLauncher::launch_account_sequence(login::LaunchQueue queue)
{
    // Reached from the table's menu: nothing may escape into the event loop.
    try {
        // The queue is handed over for good. A false result can mean the sequence's own refusal or
        // an exception caught below, and the caller cannot tell the two apart.
        return m_loginSequence->launch_account_sequence(std::move(queue));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Login sequence failed to start: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Login sequence failed to start\n");
    }
    return false;
}

void SampLauncher::update_launch_button_state()
{
    try {
        // Does nothing until build_login has made the button, so an earlier call is harmless.
        if (m_launchButton)
            m_launchButton->update_launch_button_state();
    } catch (...) {
        std::fprintf(stderr, "The launch button could not be updated\n");
    }
}

void SampLauncher::close_all_accounts()
{
    // The button's slot: nothing may escape into the event loop.
    try {
        m_closeAll->close_all_accounts();
    } catch (...) {
        std::fprintf(stderr, "Close all failed\n");
    }
}

void SampLauncher::style_launch_button()
{
    // Before build_login there is no launch button object to ask, so the plain button gets the
    // same base style that the hook supplies later.
    if (!m_launchButton) {
        m_btnLaunch->setStyleSheet(get_base_button_style(true));
        return;
    }
    // selectedRows lists a row only when all its columns are selected, so a partly selected row
    // adds nothing to the count.
    m_launchButton->style_launch_button(static_cast<int>(m_accountTable->selectionModel()->selectedRows().size()));
}

} // namespace korvane::app
