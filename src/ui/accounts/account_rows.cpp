/*
 * Brings the account table in line with the configured accounts, one row for each in list order.
 * Existing cell items are reused and only missing ones created, while the login-method and status
 * cells are left to the AccountRowCells callbacks. Filling does not silence the table itself, so a
 * caller whose handlers must not take these writes for user edits holds a TableRebuildGuard around
 * the call.
 */
#include "ui/accounts/account_rows.h"

#include "accounts/account_fields.h"
#include "accounts/account_status.h"
#include "integration/plain_tooltip.h"

namespace korvane::ui {

namespace {

enum Column { NUMBER = 0, NICKNAME = 1, FOLDER = 2, LAST_CONNECTED = 5 };

// The cell's item, created with `alignment` (and not editable unless `editable`) when missing.
QTableWidgetItem& cell_item(QTableWidget& table, int row, int column, Qt::Alignment alignment, bool editable)
{
    // An item that exists keeps its alignment and flags; those arguments count only at creation.
    if (QTableWidgetItem* item = table.item(row, column))
        return *item;
    auto created = std::make_unique<QTableWidgetItem>();
    created->setTextAlignment(alignment);
    if (!editable)
        created->setFlags(created->flags() & ~Qt::ItemIsEditable);
    QTableWidgetItem& item = *created;
    // The table takes ownership here. The reference taken above stays valid because the item
    // itself does not move.
    table.setItem(row, column, created.release());
    return item;
}

constexpr Qt::Alignment LEFT = Qt::AlignVCenter | Qt::AlignLeft;

} // namespace

// Remembers whether signals were already blocked, so a guard inside another does not unblock the
// table early.
TableRebuildGuard::TableRebuildGuard(QTableWidget& table, std::function<void(bool)> set_updating,
    std::function<void()> resize)
    : m_table(table), m_setUpdating(std::move(set_updating)), m_wasBlocked(table.blockSignals(true)),
      m_resize(std::move(resize))
{
    m_setUpdating(true);
}

// Signals come back before the callbacks run, and the resize comes last, when the update flag is
// already off. The resize may be left empty, but set_updating must be callable.
TableRebuildGuard::~TableRebuildGuard()
{
    m_table.blockSignals(m_wasBlocked);
    m_setUpdating(false);
    if (m_resize)
        m_resize();
}

void fill_account_rows(QTableWidget& table, const accounts::Config& config, AccountRowCells& cells)
{
    namespace field = accounts::field;
    const accounts::AccountList& list = config.accounts;
    // Surplus rows are dropped with their items; added rows start without any, and cell_item
    // creates them below.
    table.setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
        const accounts::AccountRecord& account = *list[static_cast<std::size_t>(row)];
        // Counted from 1 and rewritten on each fill, so the numbers follow the order after a
        // removal or a move.
        cell_item(table, row, NUMBER, Qt::AlignCenter, false).setText(QString::number(row + 1));
        cell_item(table, row, NICKNAME, LEFT, true)
            .setText(accounts::member_text(account, field::NICKNAME).value_or(QString()));
        const QString folder = accounts::shown_folder(account, config);
        QTableWidgetItem& folderItem = cell_item(table, row, FOLDER, LEFT, true);
        folderItem.setText(folder);
        folderItem.setToolTip(integration::plain_tooltip(folder));
        cells.create_login_method_combo(row, account);
        cells.render_status_cell(row, account);
        // An account with no stored time is given the NEVER_CONNECTED text, so the formatter gets
        // a value either way. The size is passed along with the pointer, so no terminating zero is
        // needed.
        const auto [display, tooltip] = accounts::format_last_connected(
            accounts::member_text(account, field::LAST_CONNECTED).value_or(QString::fromLatin1(accounts::NEVER_CONNECTED.data(),
                static_cast<qsizetype>(accounts::NEVER_CONNECTED.size()))));
        QTableWidgetItem& lastItem = cell_item(table, row, LAST_CONNECTED, Qt::AlignCenter, false);
        lastItem.setText(display);
        // A stored text that is no time stamp is shown as it stands.
        lastItem.setToolTip(integration::plain_tooltip(tooltip));
    }
}

} // namespace korvane::ui
