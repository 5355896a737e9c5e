#pragma once

// In-place edits of the account table: a nickname or a folder typed into its cell.

#include "accounts/account_prompts.h"
#include "accounts/config.h"
#include "integration/core/cleo_status.h"

#include <QString>

class QTableWidget;
class QWidget;

namespace korvane::ui {

// What an edit uses of the main window.
class AccountEditHost {
public:
    virtual ~AccountEditHost() = default;
    [[nodiscard]] virtual QWidget* window() = 0;
    [[nodiscard]] virtual QTableWidget& account_table() = 0;
    [[nodiscard]] virtual accounts::Config& config() = 0;
    [[nodiscard]] virtual bool updating_table() const = 0;
    [[nodiscard]] virtual integration::CleoStatus cleo_status(const QString& folder) = 0;
    virtual bool save_config() = 0;
    virtual void clear_account_status(const accounts::AccountRecord& account) = 0;
    virtual void add_log(const QString& message, const QString& level, const QString& account, bool user_visible) = 0;
    virtual void refresh_account_list() = 0;
    virtual void offer_cleo_install_for_folder(const QString& folder) = 0;

protected:
    AccountEditHost() = default;
    AccountEditHost(const AccountEditHost&) = default;
    AccountEditHost& operator=(const AccountEditHost&) = default;
};

class AccountTableEdits {
public:
    AccountTableEdits(AccountEditHost& host, accounts::AccountPrompts& prompts);

    // The table's cell-change handler: columns 1 (nickname) and 2 (folder) only, never while the
    // table is rebuilt. A refused edit puts the previous text back without being handled again.
    void update_account_from_table(int row, int column);

private:
    // Whether the edit was taken (and must be saved).
    bool edit_nickname(int row, const accounts::AccountRecordPtr& account, const QString& value);
    bool edit_folder(int row, const accounts::AccountRecordPtr& account, const QString& value);
    void put_back(int row, int column, const accounts::AccountRecord& account, const QString& text);

    AccountEditHost& m_host;
    accounts::AccountPrompts& m_prompts;
};

} // namespace korvane::ui
