/*
 * Declares the object that stands between the main window and the account commands. It implements
 * the host interfaces through which the commands, their dialogs and the context menu reach the
 * window's data, and it owns those three parts itself. A command runs in one of the parts, asks
 * this host for what it needs, and the host turns to the window or the table.
 */
#pragma once

// The account commands' concern of the main window: adding, deleting, the saved password, the
// folder change with its CLEO offer, and the table's right-click menu.

#include "integration/cleo_service.h"
#include "ui/accounts/account_commands.h"
#include "ui/accounts/account_context_menu.h"
#include "accounts/account_prompts.h"
#include "ui/accounts/cleo_offer.h"
#include "ui/accounts/modal_account_dialogs.h"

namespace korvane::ui {
class AccountTable;
}

namespace korvane::app {

class SampLauncher;

class AccountCommandsController final : public ui::AccountCommandsHost, public ui::AccountMenuHost {
public:
    // The window outlives it.
    AccountCommandsController(SampLauncher& window, ui::AccountTable& table);
    // Not copyable, because the dialogs, commands and menu were given this very object as their
    // host; a copy's parts would answer to the wrong one.
    AccountCommandsController(const AccountCommandsController&) = delete;
    AccountCommandsController& operator=(const AccountCommandsController&) = delete;
    ~AccountCommandsController() override = default;

    // The reference is to a member, so it is valid only as long as this controller lives.
    [[nodiscard]] ui::AccountCommands& commands() { return m_commands; }
    [[nodiscard]] ui::AccountContextMenu& context_menu() { return m_menu; }

    // ---- ui::AccountDialogHost ----
    void add_log(const QString& message, const QString& level, const QString& account, bool user_visible) override;
    [[nodiscard]] ui::CleoPromptedFolders& cleo_prompted_folders() override;
    // Answered from this object's own m_prompts, whereas the CLEO service and the prompted folders
    // come from the window.
    [[nodiscard]] accounts::AccountPrompts& prompts() override { return m_prompts; }
    // The window's service, shared with the settings dialogs.
    [[nodiscard]] integration::CleoService& cleo() override;

    // ---- ui::AccountCommandsHost ----
    [[nodiscard]] QWidget* window() override;
    [[nodiscard]] accounts::Config& config() override;
    [[nodiscard]] QString theme_color() const override;
    void save_config() override;
    void refresh_account_list() override;
    void clear_account_status(const accounts::AccountRecord& record) override;
    void update_launch_button_state() override;
    [[nodiscard]] int current_row() const override;
    [[nodiscard]] bool is_row_selected(int row) const override;

    // ---- ui::AccountMenuHost ----
    [[nodiscard]] QTableWidget& account_table() override;
    [[nodiscard]] accounts::AccountList& accounts() override;
    [[nodiscard]] bool can_connect_account() const override;
    void connect_account(const accounts::AccountRecordPtr& record, int row) override;
    void set_timer_delay_for_account(const accounts::AccountRecordPtr& record) override;
    void recalibrate_timer_for_account(const accounts::AccountRecordPtr& record) override;
    void show_cleo_status_for_account(const accounts::AccountRecordPtr& record) override;

private:
    SampLauncher& m_window;
    ui::AccountTable& m_table;
    // Declaration order is construction order: m_commands takes m_dialogs, and m_menu takes
    // m_commands. Destruction runs the other way, so the menu goes before the commands it was
    // given.
    accounts::QtAccountPrompts m_prompts;
    ui::ModalAccountDialogs m_dialogs;
    ui::AccountCommands m_commands;
    ui::AccountContextMenu m_menu;
};

} // namespace korvane::app
