#include "app/samp_launcher.h"

#include "app/launch_button.h"
#include "app/window_login_host.h"
#include "login/close_all_games.h"
#include "login/login_sequence.h"
#include "login/qt/qt_scheduler.h"

#include "accounts/activity_log.h"
#include "accounts/configuration.h"
#include "app/account_commands_controller.h"
#include "app/account_table_controller.h"
#include "accounts/daily_streak.h"
#include "accounts/server_status_poll.h"
#include "app/header_bar.h"
#include "app/main_window_theme.h"
#include "app/streak_widget.h"
#include "integration/core/diagnostics.h"
#include "integration/core/paths.h"
#include "integration/core/process_values.h"
#include "integration/core/server_address.h"
#include "integration/full_text_editor_delegate.h"
#include "ui/accounts/account_table.h"
#include "ui/settings/samp_korvane_logo.h"
#include "ui/settings/themed_login_icon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QShowEvent>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace korvane::app {

namespace {

QString from_view(std::string_view text)
{
    // A string_view need not end in a null character, so the length is passed along instead of
    // letting Qt search for the end.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int ACTION_BUTTON_HEIGHT = 50;
constexpr int ACTION_BUTTON_MIN_WIDTH = 180;
// Applied to the process-wide pool, so it also limits whatever else in the program runs on
// QThreadPool::globalInstance().
constexpr int SERVER_POOL_THREADS = 2;
// The longest the close waits for a running server query.
constexpr int CLOSE_WAIT_MS = 1000;

// The parent owns the button. The height is fixed but the width has only a lower bound, so two
// buttons in a row widen with the window. Colours are left to the style sheets set later.
QPushButton* action_button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    button->setFont(font);
    button->setFixedHeight(ACTION_BUTTON_HEIGHT);
    button->setMinimumWidth(ACTION_BUTTON_MIN_WIDTH);
    return button;
}

} // namespace

SampLauncher::SampLauncher() : QWidget(nullptr), m_configuration(std::make_unique<accounts::Configuration>(this))
{
    // Has to come first: the theme colour, the header and the account rows are all taken from the
    // loaded settings. It may show a box, and the activation change that follows then finds most
    // members still null.
    load_config();
    // A copy, needed before build_ui because the header and the action buttons are made with it.
    // set_theme_color replaces this copy alone and leaves the stored configuration as it was.
    m_themeColor = config().theme_color;

    setWindowTitle(window_title());
    resize(INITIAL_WIDTH, INITIAL_HEIGHT);
    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);
    setWindowIcon(QIcon(QString::fromStdString(integration::resource_path("icons/icon.ico"))));

    // The log folder and this run's two file names, fixed from today's date for the whole run.
    m_activityLog = std::make_unique<accounts::ActivityLog>(
        accounts::logs_dir_in(QString::fromStdString(integration::process_values().CONFIG_DIR)));
    // Tests the result on disk, so a plain file standing where the folder should be is refused as
    // well. Throwing here, before any widget is built, lets run_program report the reason and end
    // with 1.
    if (!QFileInfo(m_activityLog->logs_dir()).isDir())
        throw std::runtime_error("cannot create the log folder " + m_activityLog->logs_dir().toStdString());

    m_mainLayout = new QVBoxLayout(this);
    build_ui();

    add_log(QStringLiteral("Application started and ready."), QStringLiteral("success"));
    // What loading had to set aside (an unreadable account list) follows the first entry.
    for (const QString& warning : m_configuration->take_load_warnings())
        add_log(warning, QStringLiteral("warning"));
    // Needs build_ui behind it, since it uses the header, the table and the buttons without null
    // checks.
    apply_theme();
    // The rows come once the table carries its style sheet: each row's selector is then styled
    // once, not again by every sheet the theme sets above it.
    refresh_account_list();
    // The daily streak and its midnight timer come last, once the streak label exists.
    m_dailyStreak = std::make_unique<accounts::DailyStreak>(*m_configuration, streak_label());
    update_streak();
    schedule_streak_midnight();
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types
// that the header only forward-declares; the includes above supply them.
SampLauncher::~SampLauncher() = default;

QString SampLauncher::window_title()
{
    return QStringLiteral("Korvane ") + from_view(integration::DEFAULT_SERVER_HOST) + QStringLiteral(" V2");
}

// ---- Settings and configuration ---------------------------------------------------------------

accounts::Config& SampLauncher::load_config()
{
    return m_configuration->load_config();
}

bool SampLauncher::save_config()
{
    return m_configuration->save_config();
}

bool SampLauncher::save_user_edit()
{
    return m_configuration->save_user_edit();
}

accounts::Config& SampLauncher::config()
{
    return m_configuration->config();
}

const accounts::Config& SampLauncher::config() const
{
    return m_configuration->config();
}

// ---- Activity log -----------------------------------------------------------------------------

void SampLauncher::add_log(const QString& message, const QString& level, const QString& account, bool user_visible)
{
    m_activityLog->add_log(message, level, account, user_visible);
}

const QString& SampLauncher::logs_dir() const
{
    return m_activityLog->logs_dir();
}

const QString& SampLauncher::current_log_file() const
{
    return m_activityLog->current_log_file();
}

const QString& SampLauncher::current_activity_file() const
{
    return m_activityLog->current_activity_file();
}

void SampLauncher::show_logs()
{
    if (m_shuttingDown)
        return;
    // The QPointer is null before the first use and becomes null again when the viewer is
    // destroyed, so either case makes a new one and registers it with the activity log. A viewer
    // that still exists is reused, and has to be brought up to date with the present theme,
    // options and entries.
    if (m_logsDialog.isNull()) {
        m_logsDialog = new ui::LogsDialog(*this, this);
        m_activityLog->set_viewer(m_logsDialog.data());
    } else {
        m_logsDialog->apply_dialog_theme();
        m_logsDialog->reload_view_options();
        m_logsDialog->refresh_logs();
    }
    m_logsDialog->show();
    m_logsDialog->raise();
    m_logsDialog->activateWindow();
}

// ---- Theme ------------------------------------------------------------------------------------

void SampLauncher::apply_theme()
{
    // Everything is derived again from m_themeColor, so a caller sets the colour first and then
    // calls this. The window's sheet reaches all children; the sheets set below on single widgets
    // take precedence over it for those widgets.
    const ThemeColours colours = derive_theme_colours(m_themeColor);
    setStyleSheet(window_style_sheet(colours));
    m_topBar->setStyleSheet(top_bar_style_sheet(colours));
    // The logo keeps this fixed colour whatever the accent is; only the login icon beside it
    // follows the accent.
    title_logo()->setAccentColor(QStringLiteral("#e9e8df"));
    login_icon()->setAccentColor(colours.accent);
    const QString baseButton = base_button_style_sheet(colours, false);
    for (QPushButton* button : {btn_info(), btn_logs(), btn_settings()})
        button->setStyleSheet(baseButton);
    m_accountTable->setStyleSheet(table_style_sheet(colours));
    // The launch button is styled on its own and stays out of the loop below, which gives the
    // other three action buttons the plain look.
    style_launch_button();
    for (QPushButton* button : {m_btnAdd, m_btnRemove, m_btnCloseAll})
        button->setStyleSheet(baseButton);
}

QString SampLauncher::get_base_button_style(bool highlight) const
{
    return base_button_style_sheet(derive_theme_colours(m_themeColor), highlight);
}

// ---- Server status poll -----------------------------------------------------------------------

const QString& SampLauncher::base_status_text() const
{
    // Callable only once build_server_status has made the poll.
    return m_serverPoll->base_status_text();
}

void SampLauncher::schedule_next_server_poll(bool initial, bool reset)
{
    // An activation change can come before the layout, from a box that construction shows.
    if (m_serverPoll)
        m_serverPoll->schedule_next_server_poll(initial, reset);
}

void SampLauncher::update_server_status()
{
    if (m_serverPoll)
        m_serverPoll->update_server_status();
}

void SampLauncher::stop_server_poll()
{
    if (m_serverPoll)
        m_serverPoll->stop_poll_timer();
}

// ---- Daily streak -----------------------------------------------------------------------------

void SampLauncher::update_streak()
{
    m_dailyStreak->update_streak();
}

void SampLauncher::schedule_streak_midnight()
{
    m_dailyStreak->schedule_streak_midnight();
}

// ---- Header -----------------------------------------------------------------------------------

ui::ThemedLoginIcon* SampLauncher::login_icon() const
{
    // This getter and the other header getters below go through m_topBar, so they hold from
    // build_header on. Code that can run earlier, such as set_app_active_state, tests m_topBar
    // first.
    return m_topBar->login_icon();
}

ui::SampKorvaneLogo* SampLauncher::title_logo() const
{
    return m_topBar->title_logo();
}

StreakWidget* SampLauncher::streak_widget() const
{
    return m_topBar->streak_widget();
}

QLabel* SampLauncher::fire_label() const
{
    return streak_widget()->fire_label();
}

QMovie* SampLauncher::fire_movie() const
{
    return streak_widget()->fire_movie();
}

QLabel* SampLauncher::streak_label() const
{
    return streak_widget()->streak_label();
}

QPushButton* SampLauncher::btn_info() const
{
    return m_topBar->btn_info();
}

QPushButton* SampLauncher::btn_logs() const
{
    return m_topBar->btn_logs();
}

QPushButton* SampLauncher::btn_settings() const
{
    return m_topBar->btn_settings();
}

// ---- Account table ----------------------------------------------------------------------------

bool SampLauncher::updating_table() const
{
    // Answers false while there is no table yet.
    return m_accountTable && m_accountTable->updating_table();
}

void SampLauncher::refresh_account_list()
{
    if (m_accountRows)
        m_accountRows->refresh_account_list();
}

// ---- Activation and shutdown ------------------------------------------------------------------

void SampLauncher::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // changeEvent also reports style, font, title and window-state changes; apply_theme alone can
    // cause some of them. Only activation may go on, or each of those would rebuild the rows and
    // restart the poll.
    if (event->type() != QEvent::ActivationChange)
        return;
    // Asks about the whole program, not this window. When the log viewer takes the focus,
    // activeWindow() returns the viewer and the flag stays true. An open modal dialog also keeps
    // it true, even while another program has the focus.
    m_isWindowActive = QApplication::activeWindow() != nullptr || QApplication::activeModalWidget() != nullptr;
    set_app_active_state(m_isWindowActive);
}

void SampLauncher::set_app_active_state(bool is_active)
{
    // A box shown while the window is still being built (a failed save at load) changes the
    // activation too: every step below waits for the part of the window it needs.
    QMovie* flame = m_topBar ? fire_movie() : nullptr;
    // Going inactive only stops the flame here. The poll timer is left running, and the poll
    // learns of the change through the callback that reads m_isWindowActive.
    if (!is_active) {
        integration::print_diagnostic("[INFO] Aplicația inactivă, reduc frecvența de actualizare.");
        if (flame)
            flame->stop();
        return;
    }
    integration::print_diagnostic("[INFO] Aplicația activă (main, dialog sau altă fereastră).");
    if (flame)
        flame->start();
    // A refresh rebuilds every row, including the selector whose change is still being handled, so
    // it is skipped during such a change.
    if (m_accountRows && !m_accountRows->actions().login_method_change_in_progress())
        refresh_account_list();
    // The next query 1500 ms from now; nothing before the layout has made the poll.
    schedule_next_server_poll(true, true);
}

void SampLauncher::closeEvent(QCloseEvent* event)
{
    // Raised before anything else, so that whatever the steps below set off already sees the
    // shutdown. Nothing here lowers it again, and bring_forward then leaves the window closed.
    m_shuttingDown = true;
    if (m_loginSequence)
        m_loginSequence->shut_down();
    // Comes before the wait, so that no timeout can start another query while the pool is being
    // emptied.
    stop_server_poll();
    // Blocks the interface until the pool is idle or the time is up: a query that ends after 300
    // ms holds the close for 300 ms, one that takes 5 s holds it for 1000 ms and is then left
    // running.
    if (m_threadpool)
        m_threadpool->waitForDone(CLOSE_WAIT_MS);
    QWidget::closeEvent(event);
}

void SampLauncher::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // After the show has run its course, so that the box comes up over the window it names.
    if (const std::optional<QString> notice = m_configuration->take_unread_list_notice())
        QTimer::singleShot(0, this, [this, text = *notice] { show_unread_list_notice(text); });
}

void SampLauncher::show_unread_list_notice(const QString& notice)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Account list not read"), notice, QMessageBox::Ok, this);
    // The notice holds a path, shown as it is.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void SampLauncher::auto_resize_table()
{
    m_accountTable->auto_resize_table();
}

// ---- Building the widgets ---------------------------------------------------------------------

void SampLauncher::build_ui()
{
    // Host and port are set before build_server_status, which passes them to the poll. The build
    // steps also fix the order on screen, as each appends its widgets to the vertical layout:
    // header, status line, table, buttons.
    m_serverHost = from_view(integration::DEFAULT_SERVER_HOST);
    m_serverPort = integration::DEFAULT_SERVER_PORT;
    build_header();
    build_server_status();
    build_account_table();
    // The pool and the poll exist by now; the first query runs 1.5 s after this, in the event loop.
    schedule_next_server_poll(true);
    build_action_buttons();
    build_login();
    // Made after the table and owned by the window: it outlives the table, which only uses it.
    m_cellEditorDelegate = new integration::FullTextEditorDelegate(this);
    m_accountTable->setItemDelegate(m_cellEditorDelegate);
}

void SampLauncher::build_header()
{
    m_topBar = new HeaderBar(m_themeColor, this);
    m_mainLayout->addWidget(m_topBar);
    connect(btn_logs(), &QPushButton::clicked, this, &SampLauncher::show_logs);
    connect(btn_settings(), &QPushButton::clicked, this, &SampLauncher::show_settings);
    connect(btn_info(), &QPushButton::clicked, this, &SampLauncher::show_info);
}

void SampLauncher::build_server_status()
{
    m_serverStatusLabel = new QLabel(this);
    m_serverStatusLabel->setAlignment(Qt::AlignCenter);
    m_serverStatusLabel->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Normal));
    m_mainLayout->addWidget(m_serverStatusLabel);

    m_threadpool = QThreadPool::globalInstance();
    m_threadpool->setMaxThreadCount(SERVER_POOL_THREADS);
    // The callback lets the poll read the activation flag at the moment it needs it; a plain bool
    // would freeze the value from construction.
    m_serverPoll = new accounts::ServerStatusPoll(this, m_serverStatusLabel, *m_threadpool, m_serverHost, m_serverPort,
        [this] { return m_isWindowActive; });
}

void SampLauncher::build_account_table()
{
    m_accountTable = new ui::AccountTable(this);
    // Both controllers keep working on this table. As members of the window they are destroyed
    // before the QWidget base deletes its children, so they are gone before the table is.
    m_accountRows = std::make_unique<AccountTableController>(*this, *m_accountTable);
    m_accountCommands = std::make_unique<AccountCommandsController>(*this, *m_accountTable);
    // A folder typed into the table is followed by the CLEO install offer of the account commands.
    m_accountRows->set_cleo_install_offer([this](const QString& folder) { offer_cleo_install_for_folder(folder); });
    connect(m_accountTable, &QWidget::customContextMenuRequested, this, &SampLauncher::show_context_menu);
    m_mainLayout->addWidget(m_accountTable);
}

void SampLauncher::build_action_buttons()
{
    // The layouts are made without a parent; the addLayout calls below hand them over, in the end
    // to the window's main layout, which then owns them.
    auto* buttons = new QVBoxLayout;
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    m_btnLaunch = action_button(QStringLiteral("🚀 Launch all"), this);
    m_btnCloseAll = action_button(QStringLiteral("❌ Close all"), this);
    m_btnAdd = action_button(QStringLiteral("➕ Add account"), this);
    m_btnRemove = action_button(QStringLiteral("🗑️ Delete account"), this);
    // apply_theme sets the same sheet again at the end of construction and on each later colour
    // change. The launch button is left out, as style_launch_button looks after it.
    for (QPushButton* button : {m_btnAdd, m_btnRemove, m_btnCloseAll})
        button->setStyleSheet(get_base_button_style());
    connect(m_btnAdd, &QPushButton::clicked, this, &SampLauncher::add_account);
    connect(m_btnRemove, &QPushButton::clicked, this, &SampLauncher::remove_account);
    row1->addWidget(m_btnLaunch);
    row1->addWidget(m_btnCloseAll);
    row2->addWidget(m_btnAdd);
    row2->addWidget(m_btnRemove);
    buttons->addLayout(row1);
    buttons->addLayout(row2);
    m_mainLayout->addLayout(buttons);
}

} // namespace korvane::app
