#pragma once

// The rebuild of the account table's rows from the stored account list.

#include "accounts/config.h"

#include <QTableWidget>

#include <functional>

namespace korvane::ui {

// The cells of columns 3 and 4, which their own builders make.
class AccountRowCells {
public:
    virtual ~AccountRowCells() = default;
    virtual void create_login_method_combo(int row, const accounts::AccountRecord& account) = 0;
    virtual void render_status_cell(int row, const accounts::AccountRecord& account) = 0;

protected:
    AccountRowCells() = default;
    AccountRowCells(const AccountRowCells&) = default;
    AccountRowCells& operator=(const AccountRowCells&) = default;
};

// Raises the rebuild flag (through `set_updating`) and blocks the table's signals while it lives; at
// its end, however the rebuild ended (a failing builder included), unblocks them, lowers the flag
// and runs `resize`.
class TableRebuildGuard {
public:
    TableRebuildGuard(QTableWidget& table, std::function<void(bool)> set_updating, std::function<void()> resize);
    ~TableRebuildGuard();
    TableRebuildGuard(const TableRebuildGuard&) = delete;
    TableRebuildGuard& operator=(const TableRebuildGuard&) = delete;

private:
    QTableWidget& m_table;
    std::function<void(bool)> m_setUpdating;
    bool m_wasBlocked;
    std::function<void()> m_resize;
};

// One row per record, in list order: row number, nickname, folder (with its tooltip), selector,
// status and last connection. Items already in a cell are reused and keep their alignment and
// flags; the rows beyond the list go. Touches neither the selection nor the current cell.
void fill_account_rows(QTableWidget& table, const accounts::Config& config, AccountRowCells& cells);

} // namespace korvane::ui
