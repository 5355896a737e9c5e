/*
 * Carries out the user's changes to whole accounts. Adding, removing or moving an account to
 * another folder edits the configuration's list in memory, then saves it and has the table
 * rebuilt. Passwords take another path: they go to the password store under the account's nickname
 * and are not written to the record. The nickname is thus the link between the two, so an add
 * refuses one that is taken and a removal deletes the stored password as well.
 */
#include "ui/accounts/account_commands.h"

#include "accounts/account_prompts.h"
#include "accounts/config.h"
#include "integration/cleo_service.h"
#include "integration/core/password_store.h"
#include "integration/white_space_text.h"
#include "ui/accounts/cleo_offer.h"

#include <algorithm>

namespace korvane::ui {

namespace {

constexpr int INVALID_FOLDER_TOAST_MS = 4000;
constexpr int TOAST_MS = 3000;

QString nickname_of(const accounts::AccountRecord& record)
{
    // A record without a nickname gives an empty text, which remove_account_record tests for
    // before it touches the password store.
    return QString::fromStdString(record.text(accounts::field::NICKNAME).value_or(std::string()));
}

} // namespace

AccountCommands::AccountCommands(AccountCommandsHost& host, AccountDialogRunner& dialogs)
    : m_host(host), m_dialogs(dialogs)
{
}

accounts::AccountList& AccountCommands::accounts()
{
    return m_host.config().accounts;
}

// A rejected dialog or a blank nickname or password ends the command silently; a taken nickname is
// reported. Nothing is changed before these tests have passed.
void AccountCommands::add_account()
{
    accounts::Config& config = m_host.config();
    const std::optional<NewAccountEntry> entry = m_dialogs.ask_new_account(config.samp_path, m_host.theme_color());
    if (!entry)
        return;
    // Trimmed before the tests below, so spaces alone count as empty and " Player_1 " is compared
    // and stored as "Player_1".
    const QString nickname = integration::white_space_trimmed(entry->nickname);
    const QString password = integration::white_space_trimmed(entry->password);
    if (nickname.isEmpty() || password.isEmpty())
        return;

    // Both sides are compared in lower case: "player_1" is refused while "Player_1" exists. The
    // record still gets the spelling that was typed.
    const QString wanted = nickname.toLower();
    const bool taken = std::any_of(config.accounts.begin(), config.accounts.end(),
        [&wanted](const accounts::AccountRecordPtr& record) { return nickname_of(*record).toLower() == wanted; });
    if (taken) {
        m_host.prompts().toast(m_host.window(), QStringLiteral("Error"),
            QStringLiteral("Nickname '") + nickname + QStringLiteral("' already exists."), TOAST_MS);
        return;
    }

    // The first folder entered also becomes the general one; once that is set, later accounts
    // leave it alone.
    if (config.samp_path.isEmpty())
        config.samp_path = entry->folder;
    // The account is added either way; its password can be set later from the menu.
    const bool stored = integration::store_password(nickname.toStdString(), password.toStdString());
    // The record receives the nickname and the folder only. It has to be in the list before the
    // save and the rebuild, which both work from the configuration.
    config.accounts.push_back(accounts::new_account_record(nickname.toStdString(), entry->folder.toStdString()));
    m_host.save_config();
    m_host.refresh_account_list();

    if (stored) {
        m_host.add_log(QStringLiteral("Account added successfully."), QStringLiteral("success"), nickname);
        return;
    }
    m_host.add_log(QStringLiteral("Account added, but its password could not be saved."), QStringLiteral("warning"), nickname);
    m_host.prompts().warn(m_host.window(), QStringLiteral("Password not saved"),
        QStringLiteral("The account '") + nickname
            + QStringLiteral("' was added, but its password could not be saved in the Credential Manager.\n\n"
                             "Set it with \"🔒 Change saved password\" in the account's right-click menu."));
}

void AccountCommands::remove_account()
{
    // The row comes from the table but indexes the list, so it is checked against the list's size.
    const int row = m_host.current_row();
    if (row < 0 || row >= static_cast<int>(accounts().size()) || !m_host.is_row_selected(row))
        return;
    remove_account_record(accounts()[static_cast<std::size_t>(row)]);
}

// Looks the record up by pointer, not by row or nickname, so a choice made from an outdated view
// cannot remove a neighbour. The parameter may refer to the list's own element, as it does when
// remove_account calls; after the erase it would then name the next account or nothing, so only
// the local copy is used from there on.
void AccountCommands::remove_account_record(const accounts::AccountRecordPtr& record)
{
    accounts::AccountList& list = accounts();
    const auto found = std::find(list.begin(), list.end(), record);
    if (!record || found == list.end())
        return;
    // Keeps the record alive past its removal from the list.
    const accounts::AccountRecordPtr removed = *found;
    list.erase(found);

    const QString nickname = nickname_of(*removed);
    // Passwords are stored by nickname, so a record without one has no entry to delete.
    if (!nickname.isEmpty())
        integration::delete_password(nickname.toStdString());
    m_host.clear_account_status(*removed);
    m_host.save_config();
    m_host.refresh_account_list();
    m_host.update_launch_button_state();
    m_host.add_log(QStringLiteral("Account removed."), QStringLiteral("info"), nickname);
}

// Turns a row into its record for the overload below; a row outside the list is ignored.
void AccountCommands::change_account_password(int row)
{
    if (row < 0 || row >= static_cast<int>(accounts().size()))
        return;
    change_account_password(accounts()[static_cast<std::size_t>(row)]);
}

// Replaces the password stored under the record's nickname and leaves the record's own fields
// alone. A cancelled dialog or an empty entry keeps the old password.
void AccountCommands::change_account_password(const accounts::AccountRecordPtr& record)
{
    if (!record)
        return;
    const QString nickname = nickname_of(*record);
    const std::optional<QString> password = m_dialogs.ask_new_password(nickname);
    if (!password || password->isEmpty())
        return;

    // The store is written first, and success is logged and shown only after it has accepted the
    // new password.
    if (!integration::store_password(nickname.toStdString(), password->toStdString())) {
        m_host.add_log(QStringLiteral("The saved password could not be updated."), QStringLiteral("error"), nickname);
        m_host.prompts().warn(m_host.window(), QStringLiteral("Error"),
            QStringLiteral("The new password for '") + nickname
                + QStringLiteral("' could not be saved in the Credential Manager. The previous one stays in use."));
        return;
    }
    m_host.save_config();
    m_host.add_log(QStringLiteral("Saved password updated."), QStringLiteral("success"), nickname);
    m_host.prompts().inform(m_host.window(), QStringLiteral("Success"),
        QStringLiteral("Parola pentru '") + nickname + QStringLiteral("' a fost schimbată."));
}

// The folder is checked before the record is touched, so a refused choice leaves the account as it
// was. The new folder is saved and shown before the install offer, so declining the offer or a
// failed installation does not undo it.
void AccountCommands::change_account_folder(const accounts::AccountRecordPtr& record)
{
    if (!record)
        return;
    const QString folder = m_host.prompts().choose_folder(m_host.window(), QStringLiteral("Select GTA folder"));
    if (folder.isEmpty())
        return;
    const integration::CleoStatus status = m_host.cleo().status(folder);
    // Only this state is refused. A folder that merely lacks the script passes and leads to the
    // offer below.
    if (status.state == integration::CleoState::invalid_folder) {
        m_host.prompts().toast(m_host.window(), QStringLiteral("Invalid folder"), QString::fromStdString(status.message),
            INVALID_FOLDER_TOAST_MS);
        return;
    }
    record->set(accounts::field::FOLDER, folder.toStdString());
    m_host.clear_account_status(*record);
    m_host.save_config();
    m_host.refresh_account_list();
    offer_cleo_install_for_folder(folder);
    m_host.prompts().toast(m_host.window(), QStringLiteral("Success"), QStringLiteral("The GTA folder was updated."), TOAST_MS);
}

// Offers the script at most once per folder and run. The state is tested before the folder is
// marked, so a folder in another state now can still be offered later.
void AccountCommands::offer_cleo_install_for_folder(const QString& folder)
{
    if (m_host.cleo().status(folder).state != integration::CleoState::missing_script)
        return;
    // Marked before asking: a "No" counts as asked for the rest of the run.
    if (!m_host.cleo_prompted_folders().mark_asked(folder))
        return;
    const bool install = m_host.prompts().ask_yes_no(m_host.window(), QStringLiteral("Enable CLEO Korvane?"),
        QStringLiteral("This GTA folder supports CLEO Korvane. Install korvane.cs now?\n\n"
                       "Timer login remains available if CLEO Korvane is unavailable."));
    if (!install)
        return;
    const integration::CleoInstallResult result = m_host.cleo().install(folder);
    // The folder stays marked after a failed installation too, so this run does not offer it
    // again.
    if (!result.success) {
        m_host.prompts().warn(m_host.window(), QStringLiteral("CLEO Korvane"), QString::fromStdString(result.message));
        return;
    }
    m_host.prompts().inform(m_host.window(), QStringLiteral("CLEO Korvane"), install_report_text(result));
    m_host.add_log(QStringLiteral("CLEO Korvane installed."), QStringLiteral("success"));
}

} // namespace korvane::ui
