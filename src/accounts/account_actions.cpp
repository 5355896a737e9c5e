/*
 * Carries out what the user asks of one account: a new login method, a timer delay, a timer
 * recalibration or a look at its CLEO status. Records, saving, the log and the table are reached
 * through the host, dialogs through the prompts, and script checks and installs through the CLEO
 * service. The three changing actions keep one order: set the field on the record, clear the
 * account's status, save, and let the save's outcome choose the log text. The CLEO status action
 * may install the script but leaves the record's fields and the settings alone.
 */
#include "accounts/account_actions.h"

#include "accounts/account_fields.h"
#include "accounts/account_timer_delay.h"

#include <QStringList>

namespace korvane::accounts {

namespace {

constexpr int UNCALIBRATED_INITIAL_DELAY = 15;
constexpr int RECALIBRATION_MESSAGE_MS = 4500;

const QString CLEO_TITLE = QStringLiteral("CLEO Korvane");
const QString INSTALL_TITLE = QStringLiteral("Install CLEO Korvane?");

// Clears the flag on every way out of a handled change, a failure included.
class FlagReset {
public:
    // Raises the flag itself, so declaring the guard is enough to mark the work as begun.
    explicit FlagReset(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagReset() { m_flag = false; }
    // A copy would clear the flag when it died, while the first guard's work was still running.
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    // Held by reference, so the flag has to outlive the guard.
    bool& m_flag;
};

QString nickname_of(const AccountRecord& account)
{
    // An account without a nickname gives an empty string, which then goes into log entries and
    // prompts.
    return member_text(account, field::NICKNAME).value_or(QString());
}

QStringList names(const std::vector<std::string>& list)
{
    QStringList result;
    for (const std::string& name : list)
        result << QString::fromStdString(name);
    return result;
}

bool offers_install(const integration::CleoStatus& status)
{
    // Offers an install only when the script is what is missing and the service says it can be put
    // there; any other state goes straight to the caller's refusal.
    return !status.runtime_ready && status.state == integration::CleoState::missing_script && status.can_install;
}

} // namespace

AccountActions::AccountActions(AccountActionsHost& host, AccountPrompts& prompts, integration::CleoService& cleo)
    : m_host(host), m_prompts(prompts), m_cleo(cleo)
{
}

void AccountActions::on_login_method_changed(const QString& account_id, const QPointer<QComboBox>& combo)
{
    // Drops changes that arrive while the host is filling the table or while an earlier change is
    // still being handled, its prompts and closing refresh included.
    if (m_host.updating_table() || m_methodChangeInProgress)
        return;
    const AccountRecordPtr account = m_host.account_by_id(account_id);
    if (!account)
        return;
    // QPointer turns null once the combo box is deleted. There is then no choice to read, so the
    // record stays as it is and the list is drawn again.
    if (!combo) {
        m_host.refresh_account_list();
        return;
    }
    QString selected = combo->currentData().toString();
    if (selected.isEmpty())
        selected = QStringLiteral("auto");
    // A record without a login method counts as "auto", so picking "auto" for it ends here and
    // saves nothing.
    const QString previous = member_text(*account, field::LOGIN_METHOD).value_or(QStringLiteral("auto"));
    if (selected == previous)
        return;

    const FlagReset inProgress(m_methodChangeInProgress);
    // The record is still untouched here. If "cleo" is refused on an "auto" account, it stays
    // "auto" and the refresh redraws the list from that.
    if (selected == QLatin1String("cleo") && !cleo_usable_after_offer(account_gta_folder(*account, m_host.config()))) {
        m_host.refresh_account_list();
        return;
    }
    account->set(field::LOGIN_METHOD, selected.toStdString());
    m_host.clear_account_status(*account);
    const QString change = QStringLiteral("Login method changed to ") + selected.toUpper();
    // The save runs while the arguments are evaluated, so it comes after the record was set and
    // before anything is logged.
    log_change(change, QStringLiteral("info"), m_host.save_config(), *account);
    m_host.refresh_account_list();
}

// Takes the change without its full stop, since either ending is added here. The level counts only
// when the save worked; otherwise the entry is a warning.
void AccountActions::log_change(const QString& change, const QString& level, bool saved, const AccountRecord& account)
{
    // The change holds for this run either way; the log says whether it outlives the run.
    if (saved)
        m_host.add_log(change + QLatin1Char('.'), level, nickname_of(account));
    else
        m_host.add_log(change + QStringLiteral(" for this run only: the settings could not be saved."),
            QStringLiteral("warning"), nickname_of(account));
}

bool AccountActions::cleo_usable_after_offer(const QString& folder)
{
    integration::CleoStatus status = m_cleo.status(folder);
    if (offers_install(status)
        && m_prompts.ask_yes_no(m_host.dialog_parent(), INSTALL_TITLE,
            QStringLiteral("CLEO mode requires korvane.cs in this GTA folder.\n\nInstall it now?"))) {
        const integration::CleoInstallResult result = m_cleo.install(folder);
        if (result.success) {
            inform_installed(result);
            // Reads the status again, because the answer rests on the runtime being ready and not
            // on the install having succeeded.
            status = m_cleo.status(folder);
        } else {
            m_prompts.warn(m_host.dialog_parent(), CLEO_TITLE, QString::fromStdString(result.message));
        }
    }
    if (status.runtime_ready)
        return true;
    QString text = QStringLiteral("CLEO mode cannot be enabled for this GTA folder.");
    if (!status.missing.empty())
        text += QStringLiteral("\n\nMissing: ") + names(status.missing).join(QStringLiteral(", "));
    m_prompts.warn(m_host.dialog_parent(), QStringLiteral("CLEO unavailable"), text);
    return false;
}

void AccountActions::inform_installed(const integration::CleoInstallResult& result)
{
    QString text = QString::fromStdString(result.message);
    if (result.backup_path)
        text += QStringLiteral("\n\nPrevious script backup:\n") + QString::fromStdString(*result.backup_path);
    m_prompts.inform(m_host.dialog_parent(), CLEO_TITLE, text);
}

void AccountActions::set_timer_delay_for_account(AccountRecordPtr account)
{
    if (!account)
        return;
    // An account with no usable delay opens the dialog at 15 seconds.
    const int initial = account_timer_delay(*account).value_or(UNCALIBRATED_INITIAL_DELAY);
    const std::optional<int> chosen = m_prompts.ask_integer(m_host.dialog_parent(), QStringLiteral("Set timer delay"),
        QStringLiteral("Seconds before submitting the password for '") + nickname_of(*account) + QStringLiteral("':"),
        initial, TIMER_DELAY_MIN_SECONDS, TIMER_DELAY_MAX_SECONDS, 1);
    // Tests whether an answer was given, not its value; without one, nothing is changed or logged.
    if (!chosen)
        return;
    account->set(field::DELAY, *chosen);
    m_host.clear_account_status(*account);
    const bool saved = m_host.save_config();
    m_host.refresh_account_list();
    log_change(QStringLiteral("Timer delay updated to %1 seconds").arg(*chosen), QStringLiteral("success"), saved, *account);
}

void AccountActions::recalibrate_timer_for_account(AccountRecordPtr account)
{
    if (!account)
        return;
    // The field holds text here but a whole number after a delay is set, so its readers must cope
    // with both.
    account->set(field::DELAY, std::string(DELAY_NOT_CALIBRATED));
    m_host.clear_account_status(*account);
    const bool saved = m_host.save_config();
    m_host.refresh_account_list();
    log_change(QStringLiteral("Timer marked for F9 recalibration"), QStringLiteral("info"), saved, *account);
    // Shown even when the save failed, as the mark still holds for this run.
    m_prompts.toast(m_host.dialog_parent(), QStringLiteral("Timer recalibration"),
        QStringLiteral("On the next Timer login, press F9 when the login dialog appears."), RECALIBRATION_MESSAGE_MS);
}

void AccountActions::show_cleo_status_for_account(AccountRecordPtr account)
{
    if (!account)
        return;
    const QString folder = account_gta_folder(*account, m_host.config());
    const integration::CleoStatus status = m_cleo.status(folder);
    if (status.runtime_ready) {
        m_prompts.inform(m_host.dialog_parent(), CLEO_TITLE, QStringLiteral("CLEO Korvane is ready for this account."));
        return;
    }
    // Readiness was ruled out above, so this is the same condition as in offers_install.
    if (status.state == integration::CleoState::missing_script && status.can_install) {
        if (!m_prompts.ask_yes_no(m_host.dialog_parent(), INSTALL_TITLE,
                QStringLiteral("The requirements are present, but korvane.cs is missing. Install it now?")))
            return;
        const integration::CleoInstallResult result = m_cleo.install(folder);
        if (!result.success) {
            m_prompts.warn(m_host.dialog_parent(), CLEO_TITLE, QString::fromStdString(result.message));
            return;
        }
        inform_installed(result);
        m_host.clear_account_status(*account);
        m_host.refresh_account_list();
        return;
    }
    // An empty message from the service is replaced by a general sentence, so the warning always
    // has text before its list of missing items.
    QString text = status.message.empty() ? QStringLiteral("CLEO Korvane is unavailable.")
                                          : QString::fromStdString(status.message);
    if (!status.missing.empty()) {
        QStringList lines;
        for (const QString& name : names(status.missing))
            lines << QStringLiteral("\u2022 ") + name;
        text += QStringLiteral("\n\nMissing:\n") + lines.join(QLatin1Char('\n'));
    }
    m_prompts.warn(m_host.dialog_parent(), CLEO_TITLE, text);
}

} // namespace korvane::accounts
