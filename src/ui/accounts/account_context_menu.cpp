/*
 * Opens a popup menu for the account under the pointer and passes the chosen entry on to the main
 * window or the account commands. The click position gives a table row, the row gives a record
 * from the account list, and that record is what the entries act on. The menu runs through a
 * replaceable function that returns the chosen action, so one call covers the request from
 * building the menu to carrying out the choice.
 */
#include "ui/accounts/account_context_menu.h"

#include "ui/accounts/account_commands.h"

#include <QMenu>
#include <QTableWidget>

namespace korvane::ui {

namespace {

QAction* exec_menu(QMenu& menu, const QPoint& global_pos)
{
    // Runs an event loop of its own until the menu closes, so timers and other events are still
    // handled meanwhile. State read before this call may be out of date after it.
    return menu.exec(global_pos);
}

} // namespace

AccountContextMenu::AccountContextMenu(QWidget* window, AccountMenuHost& host, AccountCommands& commands)
    : AccountContextMenu(window, host, commands, &exec_menu)
{
}

AccountContextMenu::AccountContextMenu(QWidget* window, AccountMenuHost& host, AccountCommands& commands,
    MenuRunner run_menu)
    : m_window(window), m_host(host), m_commands(commands), m_runMenu(std::move(run_menu))
{
}

QString AccountContextMenu::style_sheet()
{
    return QStringLiteral(
        "QMenu { background-color: #2c313c; color: white; border: 1px solid #61afef; }"
        "QMenu::item { padding: 8px 20px; background-color: transparent; }"
        "QMenu::item:selected { background-color: #61afef; color: black; border-radius: 4px; }"
        // An entry that cannot be chosen now (a login is running) is dimmed, and stays so under the pointer.
        "QMenu::item:disabled, QMenu::item:disabled:selected { background-color: transparent; color: #7f848e; }"
        "QMenu::separator { height: 1px; background: #444954; margin: 5px 8px; }");
}

void AccountContextMenu::show_context_menu(const QPoint& pos)
{
    QTableWidget& table = m_host.account_table();
    // The login-method column holds a selector and no item, so it opens no menu either.
    const QTableWidgetItem* item = table.itemAt(pos);
    if (!item)
        return;
    const int row = item->row();
    const accounts::AccountList& list = m_host.accounts();
    // Checked against the list because the list is what gets indexed; a row the table shows
    // without an account behind it opens no menu.
    if (row < 0 || row >= static_cast<int>(list.size()))
        return;
    // The record itself: the list may change while the menu is open, the chosen entry still acts on it.
    const accounts::AccountRecordPtr record = list[static_cast<std::size_t>(row)];
    // Makes the clicked row current before the menu appears, so the table points at the account
    // the entries concern.
    table.setCurrentCell(row, 0);

    // The menu is local and owns the actions added to it, so the pointers below stay comparable
    // until this function returns.
    QMenu menu(m_window);
    menu.setStyleSheet(style_sheet());
    QAction* connect = menu.addAction(QStringLiteral("🔑 Connect this account"));
    connect->setEnabled(m_host.can_connect_account());
    menu.addSeparator();
    QAction* set_delay = menu.addAction(QStringLiteral("⏱ Set timer delay…"));
    QAction* recalibrate = menu.addAction(QStringLiteral("⌨ Recalibrate timer with F9"));
    QAction* check_cleo = menu.addAction(QStringLiteral("⚡ Check CLEO Korvane"));
    menu.addSeparator();
    QAction* change_password = menu.addAction(QStringLiteral("🔒 Change saved password"));
    QAction* change_folder = menu.addAction(QStringLiteral("📂 Change GTA folder"));
    QAction* remove = menu.addAction(QStringLiteral("🗑️ Delete account"));

    // The position is relative to the viewport, so the viewport does the mapping; going through
    // the table itself would shift the menu by the size of the headers.
    const QAction* chosen = m_runMenu(menu, table.viewport()->mapToGlobal(pos));
    if (!chosen)
        return;
    // Entries are told apart by pointer, so their labels can change without touching this chain.
    if (chosen == connect) {
        // The entry's enabled state was fixed when the menu was built, and a login may have
        // started while it was open, so the host is asked again.
        if (m_host.can_connect_account())
            m_host.connect_account(record, row);
    } else if (chosen == set_delay) {
        m_host.set_timer_delay_for_account(record);
    } else if (chosen == recalibrate) {
        m_host.recalibrate_timer_for_account(record);
    } else if (chosen == check_cleo) {
        m_host.show_cleo_status_for_account(record);
    } else if (chosen == change_password) {
        m_commands.change_account_password(record);
    } else if (chosen == change_folder) {
        m_commands.change_account_folder(record);
    } else if (chosen == remove) {
        m_commands.remove_account_record(record);
    }
}

} // namespace korvane::ui
