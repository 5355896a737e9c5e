#pragma once

// The account table's concern of the main window: the live statuses, the rows' rebuild, the
// login-method selectors and per-account actions, reordering and the in-place edits.

#include "accounts/account_actions.h"
#include "accounts/account_prompts.h"
#include "accounts/account_status_model.h"
#include "accounts/cleo_folder_statuses.h"
#include "ui/accounts/account_rows.h"
#include "ui/accounts/account_table.h"
#include "ui/accounts/account_table_edits.h"

#include <QObject>

#include <functional>

namespace korvane::app {

class SampLauncher;

class AccountTableController final : public accounts::AccountActionsHost,
                                     public ui::AccountEditHost,
                                     public ui::AccountTableHost,
                                     public ui::AccountRowCells {
public:
    // Connects itself to the table's drops and cell edits. The window outlives it.
    AccountTableController(SampLauncher& window, ui::AccountTable& table);
    ~AccountTableController() override;
    AccountTableController(const AccountTableController&) = delete;
    AccountTableController& operator=(const AccountTableController&) = delete;

    // Every row again from the stored list; each distinct GTA folder is looked at once.
    void refresh_account_list() override;

    [[nodiscard]] accounts::AccountStatusModel& statuses() { return m_statuses; }
    [[nodiscard]] accounts::AccountActions& actions() { return m_actions; }
    [[nodiscard]] ui::AccountTableEdits& edits() { return m_edits; }
    [[nodiscard]] accounts::CleoFolderStatuses& cleo_statuses() { return m_cleo; }

    // What a folder edit calls once the new folder is stored: the window's CLEO install offer.
    void set_cleo_install_offer(std::function<void(const QString& folder)> offer) { m_offerCleoInstall = std::move(offer); }

    // ---- Shared by the hosts ----
    [[nodiscard]] accounts::Config& config() override;
    [[nodiscard]] const accounts::Config& config() const override;
    bool save_config() override;
    void clear_account_status(const accounts::AccountRecord& account) override;
    [[nodiscard]] bool updating_table() const override;

    // ---- accounts::AccountActionsHost ----
    [[nodiscard]] QWidget* dialog_parent() override;
    [[nodiscard]] accounts::AccountRecordPtr account_by_id(const QString& account_id) override;
    void add_log(const QString& message, const QString& level, const QString& nickname) override;

    // ---- ui::AccountEditHost ----
    [[nodiscard]] QWidget* window() override;
    [[nodiscard]] QTableWidget& account_table() override;
    [[nodiscard]] integration::CleoStatus cleo_status(const QString& folder) override;
    void add_log(const QString& message, const QString& level, const QString& account, bool user_visible) override;
    void offer_cleo_install_for_folder(const QString& folder) override;

    // ---- ui::AccountTableHost ----
    [[nodiscard]] accounts::AccountList& accounts() override;

    // ---- ui::AccountRowCells ----
    void create_login_method_combo(int row, const accounts::AccountRecord& account) override;
    void render_status_cell(int row, const accounts::AccountRecord& account) override;

private:
    void on_login_method_changed(const QString& account_id, const QPointer<QComboBox>& combo);

    SampLauncher& m_window;
    ui::AccountTable& m_table;
    // The context of every connection to the table and its selectors: none outlives this object.
    QObject m_connections;
    accounts::CleoFolderStatuses m_cleo;
    accounts::AccountStatusModel m_statuses;
    accounts::QtAccountPrompts m_prompts;
    accounts::AccountActions m_actions;
    ui::AccountTableEdits m_edits;
    std::function<void(const QString&)> m_offerCleoInstall;
};

} // namespace korvane::app
