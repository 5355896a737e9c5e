// After the login: wait for the dialog to close, wait the sleep delay, type "/sleep" into the game
// and minimise it. Nothing here fails the account: every early end finishes it as connected.

#include "integration/core/cleo_signal.h"
#include "integration/core/game_windows.h"
#include "integration/core/keyboard_input.h"
#include "integration/core/utf8.h"
#include "integration/platform/timing.h"
#include "login/login_sequence.h"
#include "login/record_fields.h"

#include <algorithm>

namespace korvane::login {

namespace {

// Also the delay before the first check, so the signal is read again 50 ms after enter_sleep_chain
// saw it.
constexpr std::chrono::milliseconds DIALOG_CLOSE_CHECK_INTERVAL{50};
constexpr std::chrono::milliseconds AFTER_CHAT_KEY{250};
constexpr std::chrono::milliseconds BEFORE_MINIMIZE{500};
// The timeout message in wait_for_login_dialog_close spells out 30 seconds, so the two must change
// together.
constexpr double DIALOG_CLOSE_WAIT_SECONDS = 30.0;
constexpr platform::Seconds PAUSE_BEFORE_SLEEP_ENTER{0.08};
constexpr std::uint16_t CHAT_KEY = 0x54; // T

} // namespace

// Entry of the chain. It fixes the delay and the folder in the context, then polls the CLEO signal
// if it is set or goes straight to the delay if it is not. From there the steps run through
// start_sleep_delay, execute_sleep_and_minimize and send_sleep_command, each queued or called by
// the one before.
void LoginSequence::enter_sleep_chain(const ContextPtr& context)
{
    const LoginSettings settings = m_host.settings();
    // Held between 1 and 30 seconds: a setting of 0 waits 1 second, one of 90 waits 30. The value
    // is kept in the context, so the wait and the messages about it use the same number.
    context->sleep_delay_seconds = std::clamp(settings.sleep_delay, 1, 30);
    const accounts::AccountRecordPtr& account = context->typing_account;
    // The account's own folder wins as soon as the field is there, even if its text turns out
    // empty. The general path serves only an account without the field, or no account.
    const std::string folder = account && account->contains(accounts::field::FOLDER)
        ? member_text(*account, accounts::field::FOLDER)
        : settings.samp_path;
    // The later polls run after this function has returned, so the context keeps its own trimmed
    // copy of the local text.
    context->gta_folder_for_signal = std::string(integration::trim_white_space(folder));

    set_status(account, status_key::LOGGING_IN, std::nullopt,
        "Credentials submitted; waiting for the login dialog to close.");
    log("Waiting for the SA:MP login dialog to close before starting /sleep delay.", LEVEL_INFO, context->nickname,
        false);
    if (integration::read_cleo_korvane_signal(context->gta_folder_for_signal)) {
        // Set once, and the polls only compare against it, so queuing another check does not
        // extend the wait: entered at 100.0, it gives up at the first check at or after 130.0.
        context->dialog_close_deadline = m_scheduler.monotonic_seconds() + DIALOG_CLOSE_WAIT_SECONDS;
        schedule_step(context, DIALOG_CLOSE_CHECK_INTERVAL, &LoginSequence::wait_for_login_dialog_close);
    } else {
        start_sleep_delay(context);
    }
}

// One poll. The order of the tests decides the outcome: a missing window ends the login before the
// signal is read, and a cleared signal starts the delay even if the deadline has passed by then.
void LoginSequence::wait_for_login_dialog_close(const ContextPtr& context)
{
    // The sequence may have moved on while the timer was pending, so the steps up to
    // send_sleep_command repeat this test. When it fails they return without finalize_login,
    // unlike the early ends further down.
    if (!is_current(*context) || stopping())
        return;
    if (!integration::is_gta_window(context->target)) {
        log("Login dialog wait stopped because the GTA window is no longer available.", LEVEL_WARNING,
            context->nickname, false);
        finalize_login(context);
        return;
    }
    if (!integration::read_cleo_korvane_signal(context->gta_folder_for_signal)) {
        start_sleep_delay(context);
        return;
    }
    if (m_scheduler.monotonic_seconds() >= context->dialog_close_deadline) {
        log("CLEO did not report the login dialog closing within 30 seconds; /sleep was skipped to avoid typing into "
            "the wrong dialog.",
            LEVEL_WARNING, context->nickname, false);
        finalize_login(context);
        return;
    }
    // Queues the next check instead of looping, which leaves the thread free in between.
    schedule_step(context, DIALOG_CLOSE_CHECK_INTERVAL, &LoginSequence::wait_for_login_dialog_close);
}

// The delay counts from here, so time spent waiting for the dialog is not deducted from it.
void LoginSequence::start_sleep_delay(const ContextPtr& context)
{
    if (!is_current(*context) || stopping())
        return;
    const std::string seconds = std::to_string(context->sleep_delay_seconds);
    set_status(context->typing_account, status_key::LOGGING_IN, std::nullopt,
        "Login dialog closed; waiting " + seconds + "s before /sleep.");
    log("Login dialog closed. Waiting " + seconds + " seconds before /sleep.", LEVEL_INFO, context->nickname, false);
    schedule_step(context, std::chrono::seconds(context->sleep_delay_seconds), &LoginSequence::execute_sleep_and_minimize);
}

// Opens the chat and leaves 250 ms before send_sleep_command types into it. A failure here queues
// nothing more, so the text is not typed without the chat key having been sent.
void LoginSequence::execute_sleep_and_minimize(const ContextPtr& context)
{
    if (!is_current(*context) || stopping())
        return;
    // The delay before this step can last 30 seconds, long enough for the window to close, so it
    // is tested again before a key is sent.
    if (!integration::is_gta_window(context->target)) {
        log("/sleep skipped because the original GTA window is no longer available.", LEVEL_WARNING, context->nickname,
            false);
        finalize_login(context);
        return;
    }
    set_status(context->typing_account, status_key::SLEEP, std::nullopt,
        "Executing /sleep after the configured login delay.");
    log("Running /sleep command.", LEVEL_INFO, context->nickname, false);
    if (!integration::send_key_input_win32(context->target, CHAT_KEY)) {
        log("/sleep skipped because the GTA chat key could not be sent safely.", LEVEL_WARNING, context->nickname, false);
        finalize_login(context);
        return;
    }
    schedule_step(context, AFTER_CHAT_KEY, &LoginSequence::send_sleep_command);
}

// Types the text and presses Enter in one step. Each send reports failure, and the first failure
// ends the step: text that could not be sent gets no Enter.
void LoginSequence::send_sleep_command(const ContextPtr& context)
{
    if (!is_current(*context) || stopping())
        return;
    const platform::WindowHandle target = context->target;
    if (!integration::is_gta_window(target)) {
        log("/sleep skipped because the GTA window closed before the command was sent.", LEVEL_WARNING,
            context->nickname, false);
        finalize_login(context);
        return;
    }
    if (!integration::send_text_input_win32(target, "/sleep", 0.025, 0.04)) {
        log("/sleep text was not sent because GTA lost foreground focus.", LEVEL_WARNING, context->nickname, false);
        finalize_login(context);
        return;
    }
    // A direct pause of 80 ms rather than another scheduled step, so text and Enter stay together
    // with no new is_current test between them.
    platform::sleep_for(PAUSE_BEFORE_SLEEP_ENTER);
    if (!integration::send_enter_input_win32(target)) {
        log("/sleep Enter was not sent because GTA lost foreground focus.", LEVEL_WARNING, context->nickname, false);
        finalize_login(context);
        return;
    }
    log("/sleep command submitted.", LEVEL_SUCCESS, context->nickname, false);
    finalize_after_sleep(context);
}

// The setting is asked for here, not at the start of the chain, so the choice is made after the
// command has gone out. Without minimising the login is finished at once, otherwise 500 ms later.
void LoginSequence::finalize_after_sleep(const ContextPtr& context)
{
    if (m_host.settings().minimize_after_login)
        schedule_step(context, BEFORE_MINIMIZE, &LoginSequence::minimize_and_finish);
    else
        finalize_login(context);
}

void LoginSequence::minimize_and_finish(const ContextPtr& context)
{
    // No flag test: a cancel during the pause still minimises; the finalize step then does nothing.
    if (context->generation == m_generation) {
        // Minimising is a courtesy: a window that has gone is passed over silently and an
        // exception is only logged, so finalize_login below is still reached.
        try {
            if (integration::is_gta_window(context->target)) {
                platform::show_window(context->target, platform::SHOW_COMMAND_MINIMIZE);
                log("Game minimized.", LEVEL_INFO, context->nickname, false);
            }
        } catch (const std::exception& error) {
            log(std::string("Could not minimize GTA window: ") + error.what(), LEVEL_WARNING, context->nickname, false);
        } catch (...) {
            log("Could not minimize GTA window: unknown error", LEVEL_WARNING, context->nickname, false);
        }
    }
    finalize_login(context);
}

} // namespace korvane::login
