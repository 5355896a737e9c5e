#pragma once

// The per-account actions on how an account detects the game's login dialog: the change of its
// login method from the table's selector, and the context menu's timer delay, recalibration and
// CLEO check.

#include "accounts/account_prompts.h"
#include "accounts/account_record.h"
#include "integration/cleo_service.h"
#include "accounts/config.h"

#include <QComboBox>
#include <QPointer>
#include <QString>

class QWidget;

namespace korvane::accounts {

// What the actions need of the main window.
class AccountActionsHost {
public:
    virtual ~AccountActionsHost() = default;

    // The parent of every box.
    [[nodiscard]] virtual QWidget* dialog_parent() = 0;
    [[nodiscard]] virtual const Config& config() const = 0;
    [[nodiscard]] virtual AccountRecordPtr account_by_id(const QString& account_id) = 0;
    virtual void clear_account_status(const AccountRecord& account) = 0;
    // True once the store holds the change; a failed save reports itself.
    virtual bool save_config() = 0;
    virtual void add_log(const QString& message, const QString& level, const QString& nickname) = 0;
    virtual void refresh_account_list() = 0;
    [[nodiscard]] virtual bool updating_table() const = 0;

protected:
    AccountActionsHost() = default;
    AccountActionsHost(const AccountActionsHost&) = default;
    AccountActionsHost& operator=(const AccountActionsHost&) = default;
};

// GUI thread only. The boxes run nested event loops, during which timers and activation go on.
class AccountActions {
public:
    AccountActions(AccountActionsHost& host, AccountPrompts& prompts, integration::CleoService& cleo);

    // A user's change of the selector of `account_id`; refuses CLEO for a folder that cannot use it
    // and offers the installation where that helps.
    void on_login_method_changed(const QString& account_id, const QPointer<QComboBox>& combo);
    // The record is held for the whole action, boxes included.
    void set_timer_delay_for_account(AccountRecordPtr account);
    void recalibrate_timer_for_account(AccountRecordPtr account);
    void show_cleo_status_for_account(AccountRecordPtr account);

    // True only while a method change is handled: the window then skips its activation rebuild.
    [[nodiscard]] bool login_method_change_in_progress() const { return m_methodChangeInProgress; }

private:
    // Logs a change of `account` (a sentence without its full stop), or that it was not saved.
    void log_change(const QString& change, const QString& level, bool saved, const AccountRecord& account);
    // Steps of a change to CLEO: whether the folder can now use it.
    bool cleo_usable_after_offer(const QString& folder);
    void inform_installed(const integration::CleoInstallResult& result);

    AccountActionsHost& m_host;
    AccountPrompts& m_prompts;
    integration::CleoService& m_cleo;
    bool m_methodChangeInProgress = false;
};

} // namespace korvane::accounts
