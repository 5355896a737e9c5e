#pragma once

// The recorded statuses of this run's accounts and the drawing of the table's status column.

#include "accounts/account_status.h"
#include "accounts/cleo_folder_statuses.h"
#include "accounts/config.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTableWidget>

#include <optional>

namespace korvane::accounts {

// Owned by the main window. Nothing here is saved: an entry lives until it is cleared or replaced,
// its account is deleted, or the program ends. An account without an entry shows its default
// status, computed at every drawing. GUI thread only.
class AccountStatusModel {
public:
    static constexpr int STATUS_COLUMN = 4;

    AccountStatusModel(const Config& config, CleoFolderStatuses& cleo_statuses);

    // The table whose status column is drawn; until it is set, statuses are only recorded.
    void set_table(QTableWidget* table) { m_table = table; }

    // Records a status (an empty text or detail counts as none) and redraws the account's row.
    // Nothing happens for no account or one without an `account_id`.
    void set_account_status(const AccountRecord* account, const QString& key,
        const std::optional<QString>& text = std::nullopt, const std::optional<QString>& detail = std::nullopt);
    // Removes the account's entry without redrawing; its callers rebuild the table.
    void clear_account_status(const AccountRecord* account);
    // The entry of a deleted account; no error when there is none.
    void remove_status(const QString& account_id) { m_statuses.remove(account_id); }

    [[nodiscard]] AccountStatus default_account_status(const AccountRecord& account);
    // Draws column 4 of `row` with the recorded or the default status. A row beyond the table is
    // left alone. The table's signals stay as they are.
    void render_status_cell(int row, const AccountRecord& account);

    [[nodiscard]] AccountRecordPtr account_by_id(const QString& account_id) const;
    [[nodiscard]] AccountRecordPtr account_by_nickname(const std::optional<QString>& nickname) const;
    [[nodiscard]] int row_for_account_id(const QString& account_id) const;

    [[nodiscard]] const QHash<QString, AccountStatus>& account_statuses() const { return m_statuses; }

private:
    const Config& m_config;
    CleoFolderStatuses& m_cleoStatuses;
    QPointer<QTableWidget> m_table;
    QHash<QString, AccountStatus> m_statuses;
};

// The record's `account_id` as text; empty when it has none.
[[nodiscard]] QString account_id_of(const AccountRecord& account);

} // namespace korvane::accounts
