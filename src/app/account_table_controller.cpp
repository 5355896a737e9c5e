#include "app/account_table_controller.h"

#include "accounts/account_fields.h"
#include "accounts/login_method_selector.h"
#include "app/samp_launcher.h"

#include <exception>

namespace korvane::app {

// m_cleo must be declared before m_statuses and m_actions, as both are built with it.
AccountTableController::AccountTableController(SampLauncher& window, ui::AccountTable& table)
    : m_window(window), m_table(table), m_cleo(window.cleo_service()), m_statuses(window.config(), m_cleo),
      m_actions(*this, m_prompts, m_cleo), m_edits(*this, m_prompts)
{
    m_statuses.set_table(&m_table);
    m_table.set_host(this);
    // QTableWidget emits cellChanged for changes made by code as well as by the user, so rows
    // being filled arrive here too; updating_table() tells the two apart.
    QObject::connect(&m_table, &QTableWidget::cellChanged, &m_connections, [this](int row, int column) {
        // Nothing may escape into the event loop; the edit logs its own failures.
        try {
            m_edits.update_account_from_table(row, column);
        } catch (const std::exception& failure) {
            add_log(QStringLiteral("Account update error: ") + QString::fromUtf8(failure.what()),
                QStringLiteral("error"), QString(), false);
        } catch (...) {
            add_log(QStringLiteral("Account update error: unknown error"), QStringLiteral("error"), QString(), false);
        }
    });
}

AccountTableController::~AccountTableController()
{
    // The table must not keep a host pointer to a destroyed object. The signal connections need no
    // line here, since they end with m_connections.
    m_table.set_host(nullptr);
    m_statuses.set_table(nullptr);
}

void AccountTableController::refresh_account_list()
{
    // Destroyed after the guard below, being declared first, so the single look per folder still
    // holds while the guard finishes.
    const accounts::CleoFolderStatuses::RebuildScope oneLookPerFolder(m_cleo);
    // The first callback sets the flag that updating_table() reports; the second fits the table's
    // size to the new rows.
    const ui::TableRebuildGuard guard(m_table, [this](bool updating) { m_table.set_updating_table(updating); },
        [this] { m_table.auto_resize_table(); });
    ui::fill_account_rows(m_table, m_window.config(), *this);
}

accounts::Config& AccountTableController::config()
{
    return m_window.config();
}

const accounts::Config& AccountTableController::config() const
{
    return m_window.config();
}

bool AccountTableController::save_config()
{
    // Every save of this concern follows a change the user made.
    return m_window.save_user_edit();
}

void AccountTableController::clear_account_status(const accounts::AccountRecord& account)
{
    m_statuses.clear_account_status(&account);
}

bool AccountTableController::updating_table() const
{
    return m_table.updating_table();
}

QWidget* AccountTableController::dialog_parent()
{
    return &m_window;
}

accounts::AccountRecordPtr AccountTableController::account_by_id(const QString& account_id)
{
    return m_statuses.account_by_id(account_id);
}

void AccountTableController::add_log(const QString& message, const QString& level, const QString& nickname)
{
    // Passes no visibility, leaving it to the window's add_log; the overload with four arguments
    // states it.
    m_window.add_log(message, level, nickname);
}

QWidget* AccountTableController::window()
{
    return &m_window;
}

QTableWidget& AccountTableController::account_table()
{
    return m_table;
}

integration::CleoStatus AccountTableController::cleo_status(const QString& folder)
{
    return m_cleo.status(folder);
}

void AccountTableController::add_log(const QString& message, const QString& level, const QString& account,
    bool user_visible)
{
    m_window.add_log(message, level, account, user_visible);
}

void AccountTableController::offer_cleo_install_for_folder(const QString& folder)
{
    // No offer is set until set_cleo_install_offer() is called, and calling an empty std::function
    // would throw.
    if (m_offerCleoInstall)
        m_offerCleoInstall(folder);
}

accounts::AccountList& AccountTableController::accounts()
{
    return m_window.config().accounts;
}

void AccountTableController::create_login_method_combo(int row, const accounts::AccountRecord& account)
{
    // The callback carries the account's id rather than its row, so it still names the right
    // account after rows have moved. The combo comes as a QPointer, which turns null if a rebuild
    // deletes the widget first.
    accounts::create_login_method_combo(m_table, row, account,
        m_cleo.status(accounts::account_gta_folder(account, m_window.config())), &m_connections,
        [this](const QString& account_id, const QPointer<QComboBox>& combo) { on_login_method_changed(account_id, combo); });
}

void AccountTableController::render_status_cell(int row, const accounts::AccountRecord& account)
{
    m_statuses.render_status_cell(row, account);
}

void AccountTableController::on_login_method_changed(const QString& account_id, const QPointer<QComboBox>& combo)
{
    // Runs from the event loop: nothing may escape into it.
    try {
        m_actions.on_login_method_changed(account_id, combo);
    } catch (const std::exception& failure) {
        add_log(QStringLiteral("Login method change error: ") + QString::fromUtf8(failure.what()),
            QStringLiteral("error"), QString(), false);
    } catch (...) {
        add_log(QStringLiteral("Login method change error: unknown error"), QStringLiteral("error"), QString(), false);
    }
}

} // namespace korvane::app
