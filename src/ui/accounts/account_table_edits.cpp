/*
 * Carries a text typed into a nickname or folder cell over to the stored account record, or puts
 * the earlier text back. The change handler filters and trims the text, then hands it to the edit
 * method of its column, which either sets the record and returns true or restores the cell and
 * returns false. Only a true result is saved. A row number stands for a table row and a list
 * position alike, so it is checked on entry and once more before a cell is restored.
 */
#include "ui/accounts/account_table_edits.h"

#include "accounts/account_fields.h"
#include "integration/white_space_text.h"
#include "integration/core/password_store.h"

#include <QSignalBlocker>
#include <QTableWidget>

#include <exception>

namespace korvane::ui {

namespace {

// These repeat the positions of NICKNAME and FOLDER in AccountTable::Column. If the columns move,
// both places must change, or a typed text lands in the wrong field.
constexpr int NICKNAME_COLUMN = 1;
constexpr int FOLDER_COLUMN = 2;
constexpr int MESSAGE_MS = 3000;

// A record without a nickname text counts as having an empty one, so callers need no case for it.
QString nickname_of(const accounts::AccountRecord& account)
{
    return accounts::member_text(account, accounts::field::NICKNAME).value_or(QString());
}

} // namespace

// Both references are kept, so the host and the prompts must outlive this object.
AccountTableEdits::AccountTableEdits(AccountEditHost& host, accounts::AccountPrompts& prompts)
    : m_host(host), m_prompts(prompts)
{
}

void AccountTableEdits::update_account_from_table(int row, int column)
{
    if (m_host.updating_table())
        return;
    accounts::AccountList& list = m_host.config().accounts;
    // With three accounts, row 3 is already past the end and stops here.
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return;
    const QTableWidgetItem* item = m_host.account_table().item(row, column);
    if (!item)
        return;
    // Held for the whole edit: the critical box runs a nested event loop.
    const accounts::AccountRecordPtr account = list[static_cast<std::size_t>(row)];
    const QString value = integration::white_space_trimmed(item->text());

    try {
        // Stays false for every other column, so a change there saves nothing.
        bool taken = false;
        if (column == NICKNAME_COLUMN)
            taken = edit_nickname(row, account, value);
        else if (column == FOLDER_COLUMN)
            taken = edit_folder(row, account, value);
        if (!taken)
            return;
        m_host.save_config();
        // `value` is a copy of its own and outlives the cell's item, which the rebuild may
        // replace. A nickname edit needs no rebuild here.
        if (column == FOLDER_COLUMN) {
            m_host.refresh_account_list();
            m_host.offer_cleo_install_for_folder(value);
        }
    } catch (const std::exception& failure) {
        // Names the account as its record stands now, which is already the new nickname if the
        // failure came after it was set. The rebuild then brings the cells back in line with the
        // list.
        m_host.add_log(QStringLiteral("Account update error: ") + QString::fromUtf8(failure.what()),
            QStringLiteral("error"), nickname_of(*account), false);
        m_host.refresh_account_list();
    }
}

bool AccountTableEdits::edit_nickname(int row, const accounts::AccountRecordPtr& account, const QString& value)
{
    // Trimmed like the typed value, so a difference in outer spaces alone is no rename and moves
    // no password.
    const QString oldNickname = integration::white_space_trimmed(nickname_of(*account));
    if (value.isEmpty()) {
        put_back(row, NICKNAME_COLUMN, *account, oldNickname);
        return false;
    }
    // Letter case is ignored between accounts, but the edited record is skipped by pointer: "ion"
    // may become "Ion" unless another account is called "ION".
    const QString wanted = value.toLower();
    for (const accounts::AccountRecordPtr& other : m_host.config().accounts) {
        if (other != account && integration::white_space_trimmed(nickname_of(*other)).toLower() == wanted) {
            m_prompts.toast(m_host.window(), QStringLiteral("Duplicate nickname"),
                QStringLiteral("That nickname already exists."), MESSAGE_MS);
            put_back(row, NICKNAME_COLUMN, *account, oldNickname);
            return false;
        }
    }
    if (value != oldNickname) {
        // A rename whose password cannot follow it would leave the account without one.
        const integration::PasswordMove moved
            = integration::move_password(oldNickname.toStdString(), value.toStdString());
        // Only these two results refuse the rename, and the record still has its old nickname
        // then. With any other result the rename goes on.
        if (moved == integration::PasswordMove::read_failed || moved == integration::PasswordMove::store_failed) {
            m_host.add_log(QStringLiteral("Account update error: the saved password could not be moved to the new "
                                          "nickname."),
                QStringLiteral("error"), oldNickname, false);
            m_prompts.toast(m_host.window(), QStringLiteral("Nickname not changed"),
                QStringLiteral("The saved password could not be moved to the new nickname."), MESSAGE_MS);
            put_back(row, NICKNAME_COLUMN, *account, oldNickname);
            return false;
        }
    }
    account->set(accounts::field::NICKNAME, value.toStdString());
    return true;
}

bool AccountTableEdits::edit_folder(int row, const accounts::AccountRecordPtr& account, const QString& value)
{
    // Only an invalid folder is refused; one that merely lacks CLEO parts is taken. An empty text
    // has no case of its own, so the status decides on it too.
    const integration::CleoStatus status = m_host.cleo_status(value);
    if (status.state == integration::CleoState::invalid_folder) {
        m_prompts.critical(m_host.window(), QStringLiteral("Invalid GTA folder"), QString::fromStdString(status.message));
        // The text is worked out after the box has closed, from the configuration as it is by
        // then.
        put_back(row, FOLDER_COLUMN, *account, accounts::shown_folder(*account, m_host.config()));
        return false;
    }
    account->set(accounts::field::FOLDER, value.toStdString());
    m_host.clear_account_status(*account);
    return true;
}

void AccountTableEdits::put_back(int row, int column, const accounts::AccountRecord& account, const QString& text)
{
    // A rebuild during the box may have given the row to another account: show what is stored.
    const accounts::AccountList& list = m_host.config().accounts;
    // Compares the record's address, not its nickname, so a row that now holds a different record
    // is noticed whatever it is called. The caller has ruled out a negative row.
    if (static_cast<std::size_t>(row) >= list.size() || list[static_cast<std::size_t>(row)].get() != &account) {
        m_host.refresh_account_list();
        return;
    }
    // Not a new edit: the table says nothing while the text goes back.
    QTableWidget& table = m_host.account_table();
    QTableWidgetItem* item = table.item(row, column);
    if (!item)
        return;
    // On return this restores the blocking state found here, so a table that was already blocked
    // stays so.
    const QSignalBlocker quiet(table);
    item->setText(text);
}

} // namespace korvane::ui
