/*
 * Keeps recorded account statuses in a hash keyed by account id and paints them into the status
 * column. Recording a status stores it first and then repaints the row found by that id; painting
 * looks the entry up again and computes a default when there is none. Row numbers are positions in
 * the config's account list, so the table must show the accounts in that same order.
 */
#include "accounts/account_status_model.h"

#include "accounts/account_fields.h"
#include "integration/plain_tooltip.h"
#include "integration/white_space_text.h"

#include <QBrush>
#include <QColor>
#include <QTableWidgetItem>

namespace korvane::accounts {

QString account_id_of(const AccountRecord& account)
{
    return member_text(account, field::ACCOUNT_ID).value_or(QString());
}

AccountStatusModel::AccountStatusModel(const Config& config, CleoFolderStatuses& cleo_statuses)
    : m_config(config), m_cleoStatuses(cleo_statuses)
{
}

void AccountStatusModel::set_account_status(const AccountRecord* account, const QString& key,
    const std::optional<QString>& text, const std::optional<QString>& detail)
{
    if (!account)
        return;
    const QString id = account_id_of(*account);
    if (id.isEmpty())
        return;
    // Stored before the table check, so a status set while there is no table appears at a later
    // drawing.
    m_statuses.insert(id, recorded_status(key, text, detail));
    if (!m_table)
        return;
    const int row = row_for_account_id(id);
    if (row >= 0)
        render_status_cell(row, *account);
}

void AccountStatusModel::clear_account_status(const AccountRecord* account)
{
    if (!account)
        return;
    const QString id = account_id_of(*account);
    if (!id.isEmpty())
        m_statuses.remove(id);
}

AccountStatus AccountStatusModel::default_account_status(const AccountRecord& account)
{
    return accounts::default_account_status(account, m_cleoStatuses.status(account_gta_folder(account, m_config)));
}

void AccountStatusModel::render_status_cell(int row, const AccountRecord& account)
{
    if (!m_table || row < 0 || row >= m_table->rowCount())
        return;
    AccountStatus entry;
    if (const auto recorded = m_statuses.constFind(account_id_of(account)); recorded != m_statuses.cend()) {
        entry = *recorded;
    } else {
        entry = default_account_status(account);
        // A default status comes without a colour, so the row of its key supplies it: "setup" is
        // drawn in #e5c07b.
        entry.color = style_color(status_style(entry.key));
    }

    QTableWidgetItem* item = m_table->item(row, STATUS_COLUMN);
    if (!item) {
        auto created = std::make_unique<QTableWidgetItem>();
        created->setTextAlignment(Qt::AlignCenter);
        created->setFlags(created->flags() & ~Qt::ItemIsEditable);
        // setItem takes ownership of the new cell; this pointer, taken before the release, stays
        // usable for the calls below.
        item = created.get();
        m_table->setItem(row, STATUS_COLUMN, created.release());
    }
    item->setText(entry.text.isNull() ? style_text(STATUS_STYLES.front()) : entry.text);
    item->setForeground(QBrush(QColor(entry.color.isEmpty() ? style_color(STATUS_STYLES.front()) : entry.color)));
    // A detail may hold a folder or a nickname.
    item->setToolTip(integration::plain_tooltip(entry.detail));
    // Works on a copy of the cell's own font, so its family and size are kept.
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
}

AccountRecordPtr AccountStatusModel::account_by_id(const QString& account_id) const
{
    const int row = row_for_account_id(account_id);
    return row < 0 ? nullptr : m_config.accounts.at(static_cast<std::size_t>(row));
}

// Scans in list order and stops at the first match, so with duplicate ids only the first account
// is found. The empty id is refused up front because records without an id also read as empty and
// would match it.
int AccountStatusModel::row_for_account_id(const QString& account_id) const
{
    if (account_id.isEmpty())
        return -1;
    for (std::size_t row = 0; row < m_config.accounts.size(); ++row) {
        if (account_id_of(*m_config.accounts[row]) == account_id)
            return static_cast<int>(row);
    }
    return -1;
}

// Both sides are trimmed and lower-cased, so " Bob " finds "bob"; the first match in list order
// wins.
AccountRecordPtr AccountStatusModel::account_by_nickname(const std::optional<QString>& nickname) const
{
    const QString target = integration::white_space_trimmed(nickname.value_or(QString())).toLower();
    for (const AccountRecordPtr& account : m_config.accounts) {
        if (integration::white_space_trimmed(member_text(*account, field::NICKNAME).value_or(QString())).toLower() == target)
            return account;
    }
    return nullptr;
}

} // namespace korvane::accounts
