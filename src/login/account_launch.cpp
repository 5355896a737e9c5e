// One account's launch: the account checks, the start of samp.exe and the one trigger it arms.

#include "accounts/account_timer_delay.h"
#include "integration/core/cleo_signal.h"
#include "integration/core/cleo_status.h"
#include "integration/core/f9_key.h"
#include "integration/core/game_windows.h"
#include "integration/core/password_store.h"
#include "integration/core/samp_registry.h"
#include "integration/core/secret_wipe.h"
#include "integration/core/utf8.h"
#include "integration/platform/process_start.h"
#include "integration/platform/processes.h"
#include "login/login_sequence.h"
#include "login/record_fields.h"

#include <utility>
#include <vector>

namespace korvane::login {

namespace {

constexpr std::chrono::milliseconds FIRST_F9_CHECK{50};

// Reduces the record's login method to "auto", "cleo" or "timer". Only ASCII letters are lowered,
// so " CLEO " becomes "cleo"; a missing field, an empty text or an unknown word becomes "auto".
std::string normalised_login_method(const accounts::AccountRecord& account)
{
    std::string method = account.contains(accounts::field::LOGIN_METHOD)
        ? member_text(account, accounts::field::LOGIN_METHOD)
        : std::string("auto");
    method = std::string(integration::trim_white_space(method));
    for (char& c : method) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (method != "cleo" && method != "timer")
        return "auto";
    return method;
}

} // namespace

void LoginSequence::launch_account(const LaunchQueueItem& item, bool multi)
{
    auto context = std::make_shared<LaunchContext>();
    context->generation = m_generation;
    context->account = item.account;
    context->account_id = member_text(*item.account, accounts::field::ACCOUNT_ID);
    context->nickname = std::string(integration::trim_white_space(member_text(*item.account, accounts::field::NICKNAME)));
    context->index = item.original_index;
    context->multi = multi;
    try {
        set_status(item.account, status_key::LAUNCHING, std::nullopt, "Starting SA:MP for this account.");
        const std::string& nickname = context->nickname;
        log("Preparing account login.", LEVEL_INFO, nickname, false);

        std::optional<std::string> password = integration::get_password(nickname);
        if (!password || password->empty()) {
            fail_launch(context, "\u2715 Missing password", "No saved password was found in Windows Credential Manager.",
                "Saved password could not be found.", true, "Missing password",
                "No saved password was found for '" + nickname + "'.", 3500);
            return;
        }
        context->password = std::move(*password);
        // A short text is copied, not handed over: its moved-from buffer still holds it.
        integration::wipe_secret(*password);

        const LoginSettings settings = m_host.settings();
        const std::string folder_text = item.account->contains(accounts::field::FOLDER)
            ? member_text(*item.account, accounts::field::FOLDER)
            : settings.samp_path;
        const integration::CleoStatus cleo_status =
            integration::get_cleo_korvane_status(integration::trim_white_space(folder_text));
        if (cleo_status.state == integration::CleoState::invalid_folder) {
            fail_launch(context, "\u2715 Invalid folder", cleo_status.message, "The selected GTA folder is invalid.", true,
                "Invalid GTA folder", cleo_status.message, 4500);
            return;
        }
        // The folder the game is started in and the registry names: "~" and relative texts resolved.
        context->gta_folder = cleo_status.gta_folder;

        const std::string login_method = normalised_login_method(*item.account);
        const std::optional<int> timer_delay = accounts::account_timer_delay(*item.account);
        if (login_method == "cleo" && !cleo_status.runtime_ready) {
            fail_launch(context, "\u2715 CLEO unavailable",
                "CLEO mode is selected, but the required integration is not ready.",
                "CLEO mode is selected but unavailable.", true, "CLEO unavailable",
                "CLEO Korvane is not ready for '" + nickname
                    + "'. Change Login Method to Auto/Timer or repair CLEO.",
                5000);
            return;
        }
        const bool cleo_ready = cleo_status.runtime_ready && login_method != "timer";

        context->token = ++m_last_token;
        m_active_login_token = context->token;
        m_active_login_triggered = false;

        if (cleo_ready)
            integration::reset_cleo_korvane_signal(context->gta_folder);
        context->launch_started_at = m_scheduler.wall_clock_seconds();

        std::optional<std::string> launch_error;
        try {
            integration::set_samp_gta_path(context->gta_folder);
            const std::vector<std::string> arguments{
                settings.server_host + ":" + std::to_string(settings.server_port), "-n" + nickname};
            // Read on the creation times' own clock, right before the start: a clock step in
            // between cannot make an older game look like this account's.
            context->samp_started_at = platform::system_time_now();
            platform::StartedProcess samp = platform::start_process(cleo_status.samp_exe, arguments, context->gta_folder);
            if (samp.error)
                throw std::runtime_error(samp.error.message());
            context->samp_process = samp.id;
            context->samp_hold = std::move(samp.hold);
            log("SA:MP launched successfully.", LEVEL_SUCCESS, nickname, false);
        } catch (const std::exception& error) {
            launch_error = error.what();
        } catch (...) {
            launch_error = "unknown error";
        }
        if (launch_error) {
            fail_launch(context, "\u2715 Launch failed", *launch_error, "Launch exception: " + *launch_error, false,
                "Launch error", "SA:MP could not be started:\n" + *launch_error, 4500);
            return;
        }

        if (cleo_ready) {
            set_status(context->account, status_key::WAITING_CLEO, std::nullopt,
                "Waiting for CLEO to detect the SA:MP login dialog.");
            log("Waiting for CLEO Korvane to detect the login dialog.", LEVEL_WAITING, nickname, true);
            wait_for_cleo_signal(context);
        } else if (timer_delay) {
            const std::string seconds = std::to_string(*timer_delay);
            set_status(context->account, status_key::WAITING_TIMER, "\u25F7 Waiting " + seconds + "s",
                "Timer login will submit the password after " + seconds + " seconds.");
            log("Using saved timer: " + seconds + " seconds.", LEVEL_WAITING, nickname, true);
            arm_saved_timer(context, *timer_delay);
        } else {
            arm_f9_calibration(context);
        }
    } catch (const std::exception& error) {
        fail_unexpected(context, error.what());
    } catch (...) {
        fail_unexpected(context, "unknown error");
    }
}

// Reports a failed launch in the account's status, the log and a message, then completes the
// account. Completion comes last because nothing of the account may run after it; callers return
// straight away.
void LoginSequence::fail_launch(const ContextPtr& context, std::string_view text, const std::string& detail,
    std::string_view log_line, bool log_visible, std::string_view toast_title, const std::string& toast_text,
    int toast_timeout_ms)
{
    set_status(context->account, status_key::FAILED, std::string(text), detail);
    log(log_line, LEVEL_ERROR, context->nickname, log_visible);
    m_host.show_temp_message(toast_title, toast_text, toast_timeout_ms);
    complete(context, false);
}

// The step holds the context, and with it the password, until the delay has passed. Whether the
// login is still wanted is decided then, in trigger_login().
void LoginSequence::arm_saved_timer(const ContextPtr& context, int seconds)
{
    const std::string source = "saved timer (" + std::to_string(seconds) + "s)";
    schedule_step(context, std::chrono::seconds(seconds), [this, context, source] { trigger_login(context, source); });
}

// Used when there is neither CLEO nor a saved delay. The time that poll_f9() measures is stored in
// the record, so a later launch can use the timer.
void LoginSequence::arm_f9_calibration(const ContextPtr& context)
{
    // Without the input facility F9 can never be seen: the account would wait for ever.
    if (!integration::windows_input_available()) {
        fail_input_unavailable(context);
        return;
    }
    // A press made before this account's game existed must not end its calibration.
    integration::discard_stale_f9_press();
    // The measurement begins where a saved timer would also begin, right after the start, so the
    // measured time can be reused as a delay.
    context->calibration_started = m_scheduler.wall_clock_seconds();
    set_status(context->account, status_key::CALIBRATING, std::nullopt, "Press F9 when the login dialog appears.");
    log("Timer is not calibrated. Press F9 when the login dialog appears.", LEVEL_WAITING, context->nickname, true);
    schedule_step(context, FIRST_F9_CHECK, &LoginSequence::poll_f9);
}

// The three kinds of waiting meet here. The stage is tested again because the saved timer's step
// comes here without a test of its own, possibly long after the launch was given up.
void LoginSequence::trigger_login(const ContextPtr& context, const std::string& source)
{
    if (waiting_stage_over(*context))
        return;
    // Marked before the typing starts, so the sequence already counts this login as triggered
    // while type_password() runs.
    m_active_login_triggered = true;
    set_status(context->account, status_key::SUBMITTING, std::nullopt, "Submitting credentials after " + source + ".");
    log("Login triggered by " + source + ".", LEVEL_INFO, context->nickname, false);
    type_password(context, false);
}

} // namespace korvane::login
