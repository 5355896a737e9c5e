#pragma once

// The account table's right-click menu, built afresh for each request.

#include "accounts/account_record.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QTableWidget;
class QWidget;

namespace korvane::ui {

class AccountCommands;

// What the menu's per-account entries reach on the main window.
class AccountMenuHost {
public:
    virtual ~AccountMenuHost() = default;

    [[nodiscard]] virtual QTableWidget& account_table() = 0;
    [[nodiscard]] virtual accounts::AccountList& accounts() = 0;
    // False while a login sequence runs: a second start must not overwrite it.
    [[nodiscard]] virtual bool can_connect_account() const = 0;
    // Logs in this one account; `row` is its place in the list when the menu was opened.
    virtual void connect_account(const accounts::AccountRecordPtr& record, int row) = 0;
    virtual void set_timer_delay_for_account(const accounts::AccountRecordPtr& record) = 0;
    virtual void recalibrate_timer_for_account(const accounts::AccountRecordPtr& record) = 0;
    virtual void show_cleo_status_for_account(const accounts::AccountRecordPtr& record) = 0;

protected:
    AccountMenuHost() = default;
    AccountMenuHost(const AccountMenuHost&) = default;
    AccountMenuHost& operator=(const AccountMenuHost&) = default;
};

class AccountContextMenu {
public:
    // Runs the menu at a screen position and gives the chosen entry, or none when it was dismissed.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& global_pos)>;

    AccountContextMenu(QWidget* window, AccountMenuHost& host, AccountCommands& commands);
    // Tests choose instead of the user.
    AccountContextMenu(QWidget* window, AccountMenuHost& host, AccountCommands& commands, MenuRunner run_menu);

    // `pos` is in the coordinates of the table's viewport, as its context-menu request gives it.
    void show_context_menu(const QPoint& pos);

    // The menu's own look: fixed colours, whatever the accent.
    [[nodiscard]] static QString style_sheet();

private:
    QPointer<QWidget> m_window;
    AccountMenuHost& m_host;
    AccountCommands& m_commands;
    MenuRunner m_runMenu;
};

} // namespace korvane::ui
