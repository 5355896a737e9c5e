#pragma once

// The main window and composition root: it owns one object per concern and forwards the
// operations that dialogs and other parts call on the window.

#include "accounts/config.h"
#include "login/launch_queue.h"
#include "integration/shutdown_state.h"
#include "ui/accounts/cleo_offer.h"
#include "ui/accounts/logs_dialog.h"
#include "ui/accounts/logs_dialog_host.h"
#include "ui/settings/dialog_host.h"
#include "ui/settings/dialog_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QMovie;
class QPushButton;
class QStyledItemDelegate;
class QThreadPool;
class QVBoxLayout;

namespace korvane::accounts {
class ActivityLog;
class Configuration;
class DailyStreak;
class ServerStatusPoll;
} // namespace korvane::accounts

namespace korvane::ui {
class AccountTable;
class SampKorvaneLogo;
class ThemedLoginIcon;
} // namespace korvane::ui

namespace korvane::login {
class CloseAllGames;
class LoginSequence;
class QtScheduler;
} // namespace korvane::login

namespace korvane::app {

class AccountCommandsController;
class AccountTableController;
class HeaderBar;
class LaunchButton;
class WindowLoginHost;
class StreakWidget;

class SampLauncher : public QWidget,
                     public integration::ShutdownState,
                     public ui::LogsDialogHost,
                     public ui::DialogHost {
    Q_OBJECT

public:
    static constexpr int INITIAL_WIDTH = 1120;
    static constexpr int INITIAL_HEIGHT = 650;
    static constexpr int MINIMUM_WIDTH = 940;
    static constexpr int MINIMUM_HEIGHT = 560;

    // Loads the settings, names this run's log files, builds the widgets, logs the start and
    // applies the theme; does not show the window. Throws std::runtime_error when the log folder
    // cannot be made, so the program ends before its window appears.
    SampLauncher();
    ~SampLauncher() override;
    SampLauncher(const SampLauncher&) = delete;
    SampLauncher& operator=(const SampLauncher&) = delete;

    // "Korvane <server host> V2".
    [[nodiscard]] static QString window_title();

    // ---- Activation -----------------------------------------------------------------------------
    // Whether a window of the program is active: true from construction, then kept by the
    // activation handling. The server poll chooses its pace by it.
    [[nodiscard]] bool is_window_active() const { return m_isWindowActive; }

    // ---- Shutdown -------------------------------------------------------------------------------
    [[nodiscard]] bool is_shutting_down() const override { return m_shuttingDown; }

    // ---- Settings and configuration -------------------------------------------------------------
    accounts::Config& load_config();
    bool save_config() override;
    // What the account table and the account commands save through: the user's own changes.
    bool save_user_edit();
    [[nodiscard]] accounts::Config& config() override;
    [[nodiscard]] const accounts::Config& config() const;
    [[nodiscard]] accounts::Configuration& configuration() { return *m_configuration; }

    // ---- Activity log ---------------------------------------------------------------------------
    // `account` is the nickname concerned, empty for none.
    void add_log(const QString& message, const QString& level = QStringLiteral("info"),
        const QString& account = QString(), bool user_visible = true) override;
    [[nodiscard]] accounts::ActivityLog& activity_log() override { return *m_activityLog; }
    [[nodiscard]] const QString& logs_dir() const;
    [[nodiscard]] const QString& current_log_file() const;
    [[nodiscard]] const QString& current_activity_file() const;
    // The Logs button: brings up the one log viewer, made on first use, themed, relisted and
    // rendered anew. Nothing while the window is shutting down.
    void show_logs();
    // The viewer once shown, until it is destroyed.
    [[nodiscard]] ui::LogsDialog* logs_dialog() const { return m_logsDialog.data(); }

    // ---- Theme ----------------------------------------------------------------------------------
    // The accent colour as stored (#rrggbb); the settings dialog replaces it, then calls apply_theme.
    [[nodiscard]] QString theme_color() const override { return m_themeColor; }
    void set_theme_color(const QString& color) override { m_themeColor = color; }
    void apply_theme() override;
    [[nodiscard]] QString get_base_button_style(bool highlight = false) const;

    // ---- Settings and information dialogs, update page -------------------------------------------
    // The Settings and Info buttons: a fresh modal dialog each time, nothing while shutting down.
    void show_settings();
    void show_info();
    // Opens the update page in the browser; a failure is told on standard output and in a
    // transient message.
    void check_update() override;
    // What the dialogs and the update page reach outside the window; tests replace them.
    [[nodiscard]] ui::DialogServices& dialog_services() { return m_dialogServices; }

    // ---- Game server ----------------------------------------------------------------------------
    [[nodiscard]] const QString& server_host() const { return m_serverHost; }
    [[nodiscard]] int server_port() const { return m_serverPort; }
    // "host:port", the start of every server status text.
    [[nodiscard]] const QString& base_status_text() const;
    // The application-wide pool, limited to two threads; server queries run on it.
    [[nodiscard]] QThreadPool* threadpool() const { return m_threadpool; }
    // Empty until the first answer (or the first run of failures) of the status poll.
    [[nodiscard]] QLabel* server_status_label() const { return m_serverStatusLabel; }

    // ---- Server status poll ---------------------------------------------------------------------
    // (Re)starts the poll timer. When a window of the program becomes active, the activation
    // handling calls it with `initial` and `reset` true: the next query follows 1500 ms later.
    // Before the layout has made the poll it does nothing; the layout schedules the first poll.
    void schedule_next_server_poll(bool initial = false, bool reset = false);
    // Starts one query unless one is running or the window is shutting down.
    void update_server_status();
    // For the close: no further poll timeouts. Does nothing before the layout has made the poll.
    void stop_server_poll();
    [[nodiscard]] accounts::ServerStatusPoll* server_poll() const { return m_serverPoll; }

    // ---- Daily streak ---------------------------------------------------------------------------
    // Both run once, at the end of construction; the streak's own midnight timer runs them after.
    void update_streak();
    void schedule_streak_midnight();

    // ---- Header ---------------------------------------------------------------------------------
    [[nodiscard]] HeaderBar* top_bar() const { return m_topBar; }
    [[nodiscard]] ui::ThemedLoginIcon* login_icon() const;
    [[nodiscard]] ui::SampKorvaneLogo* title_logo() const;
    [[nodiscard]] StreakWidget* streak_widget() const;
    [[nodiscard]] QLabel* fire_label() const;
    [[nodiscard]] QMovie* fire_movie() const;
    [[nodiscard]] QLabel* streak_label() const;
    [[nodiscard]] QPushButton* btn_info() const;
    [[nodiscard]] QPushButton* btn_logs() const;
    [[nodiscard]] QPushButton* btn_settings() const;

    // ---- Account table --------------------------------------------------------------------------
    [[nodiscard]] ui::AccountTable* account_table() const { return m_accountTable; }
    [[nodiscard]] bool updating_table() const;
    void auto_resize_table();
    // Every row again from the stored account list.
    void refresh_account_list();
    // Statuses, selectors, per-account actions and edits of the table; exists once the table does.
    [[nodiscard]] AccountTableController& account_rows() { return *m_accountRows; }

    // ---- Account commands -----------------------------------------------------------------------
    // The slots of "➕ Add account" and "🗑️ Delete account", the right-click menu's password change
    // and the CLEO install offer for a folder an account was just given.
    void add_account();
    void remove_account();
    void change_account_password(int row);
    void offer_cleo_install_for_folder(const QString& folder);
    // `pos` in the table viewport's coordinates, as its context-menu request gives it.
    void show_context_menu(const QPoint& pos);
    // The folders the CLEO installation was offered for in this run; never saved or cleared.
    [[nodiscard]] ui::CleoPromptedFolders& cleo_prompted_folders() { return m_cleoPromptedFolders; }
    // The CLEO status and installer the dialogs and the account commands share for the run.
    [[nodiscard]] integration::CleoService& cleo_service() { return m_cleoService; }
    [[nodiscard]] AccountCommandsController& account_commands() { return *m_accountCommands; }

    // ---- Action buttons -------------------------------------------------------------------------
    [[nodiscard]] QPushButton* btn_launch() const { return m_btnLaunch; }
    [[nodiscard]] QPushButton* btn_close_all() const { return m_btnCloseAll; }
    [[nodiscard]] QPushButton* btn_add() const { return m_btnAdd; }
    [[nodiscard]] QPushButton* btn_remove() const { return m_btnRemove; }

    // ---- Login sequence -------------------------------------------------------------------------
    // The launch button's click: cancels the running sequence, or queues the selected rows (all
    // accounts when none is selected) and starts one.
    void launch_handler();
    // Starts a sequence over `queue` ("🔑 Connect this account" passes one item); refused with a
    // transient message while one runs. Answers whether it started.
    bool launch_account_sequence(login::LaunchQueue queue);
    // The launch button's text by the selection (kept while a sequence runs) and its style.
    void update_launch_button_state();
    // The close-all button's click.
    void close_all_accounts();
    [[nodiscard]] login::LoginSequence& login_sequence() { return *m_loginSequence; }

protected:
    // Activation changes: flame, table rebuild and server poll follow whether the program is in use.
    void changeEvent(QEvent* event) override;
    // Raises the shutdown and cancel flags, stops the poll and waits briefly for a running query.
    void closeEvent(QCloseEvent* event) override;
    // The first show brings up what loading has to tell in a box, once the window is up.
    void showEvent(QShowEvent* event) override;

private:
    void set_app_active_state(bool is_active);
    // A window-modal box over the window, in plain text, that deletes itself once closed.
    void show_unread_list_notice(const QString& notice);

    void build_ui();
    void build_header();
    void build_server_status();
    void build_account_table();
    void build_action_buttons();
    void build_login();
    void style_launch_button();

    // ---- Settings and configuration ----
    std::unique_ptr<accounts::Configuration> m_configuration;

    // ---- Activation ----
    bool m_isWindowActive = true;

    // ---- Shutdown ----
    bool m_shuttingDown = false;

    // ---- Theme ----
    QString m_themeColor;

    // ---- Activity log ----
    std::unique_ptr<accounts::ActivityLog> m_activityLog;
    QPointer<ui::LogsDialog> m_logsDialog;

    // ---- CLEO ----
    // The one service of the run: the dialogs and the account commands share it, so the program's
    // own script is hashed once.
    integration::SystemCleoService m_cleoService;

    // ---- Settings and information dialogs ----
    ui::DialogServices m_dialogServices{&m_cleoService};

    // ---- Layout and widgets (all owned by the window through Qt's parent ownership) ----
    QVBoxLayout* m_mainLayout = nullptr;
    HeaderBar* m_topBar = nullptr;
    QLabel* m_serverStatusLabel = nullptr;
    ui::AccountTable* m_accountTable = nullptr;
    std::unique_ptr<AccountTableController> m_accountRows;
    ui::CleoPromptedFolders m_cleoPromptedFolders;
    std::unique_ptr<AccountCommandsController> m_accountCommands;
    // Made after the table and parented to the window, so it is destroyed after the table.
    QStyledItemDelegate* m_cellEditorDelegate = nullptr;
    QPushButton* m_btnLaunch = nullptr;
    QPushButton* m_btnCloseAll = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;

    // ---- Game server ----
    QString m_serverHost;
    int m_serverPort = 0;
    QThreadPool* m_threadpool = nullptr;
    // Made by the layout with the label, the pool and the server; owned by the window.
    accounts::ServerStatusPoll* m_serverPoll = nullptr;

    // ---- Login sequence (the scheduler first: its pending steps die with it, after the rest) ----
    std::unique_ptr<login::QtScheduler> m_loginScheduler;
    std::unique_ptr<WindowLoginHost> m_loginHost;
    std::unique_ptr<login::LoginSequence> m_loginSequence;
    std::unique_ptr<LaunchButton> m_launchButton;
    std::unique_ptr<login::CloseAllGames> m_closeAll;

    // ---- Daily streak (declared after the configuration it saves: destroyed before it) ----
    std::unique_ptr<accounts::DailyStreak> m_dailyStreak;
};

} // namespace korvane::app
