// Typing the saved password into the game window, Enter, and the successful end of a login.

#include "integration/core/game_windows.h"
#include "integration/core/keyboard_input.h"
#include "integration/core/secret_wipe.h"
#include "integration/platform/local_time.h"
#include "integration/platform/timing.h"
#include "login/login_sequence.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <utility>

namespace korvane::login {

namespace {

// One round is an immediate check plus ten rechecks 500 ms apart, about 5 seconds. With the single
// retry 3 seconds later, the window has about 13 seconds in all to come to the front.
constexpr int FOCUS_RECHECKS = 10;
constexpr std::chrono::milliseconds FOCUS_RECHECK_INTERVAL{500};
constexpr std::chrono::milliseconds FOCUS_RETRY_DELAY{3000};
constexpr platform::Seconds PAUSE_BEFORE_ENTER{0.12};

std::string local_time_text()
{
    const std::tm now = platform::local_time_now();
    std::array<char, 32> text{};
    // strftime returns the length without the terminator, or 0 when the text does not fit. With a
    // four-digit year this format takes 19 characters, so 32 is enough.
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &now);
    return std::string(text.data(), length);
}

} // namespace

// Starts one round of focus checks. The retry round arrives through plain schedule(), which
// swallows exceptions, so they are caught here; otherwise the account would never complete and the
// queue would stall.
void LoginSequence::type_password(const ContextPtr& context, bool retry)
{
    if (!is_current(*context))
        return;
    try {
        // Looked up again for each round because the account list can change during the wait. The
        // result may be null, which set_status() and finalize_login() both tolerate.
        context->typing_account = launched_record(*context);
        // Returns without complete(): after a cancel, the finish step scheduled by cancel() ends
        // the sequence, and this account counts as neither success nor failure.
        if (stopping()) {
            set_status(context->typing_account, status_key::CANCELLED, std::nullopt,
                "Login cancelled before credentials were submitted.");
            return;
        }
        if (!integration::windows_input_available()) {
            fail_input_unavailable(context);
            return;
        }
        attempt_focus_check(context, FOCUS_RECHECKS, retry);
    } catch (const std::exception& error) {
        fail_unexpected(context, error.what());
    } catch (...) {
        fail_unexpected(context, "unknown error");
    }
}

void LoginSequence::fail_input_unavailable(const ContextPtr& context)
{
    set_status(context->typing_account ? context->typing_account : launched_record(*context), status_key::FAILED,
        "\u2715 Windows input unavailable", "The Windows input dependency is unavailable.");
    // The box is modal and complete() comes after it, so the next account is not scheduled until
    // the user has closed it.
    m_host.show_critical_message(
        "Missing dependency", "Windows input support is unavailable. Automatic login cannot continue.");
    complete(context, false);
}

void LoginSequence::attempt_focus_check(const ContextPtr& context, int remaining_checks, bool retry)
{
    if (!is_current(*context))
        return;
    try {
        const accounts::AccountRecordPtr& account = context->typing_account;
        if (stopping()) {
            set_status(account, status_key::CANCELLED, std::nullopt, "Login cancelled while waiting for the GTA window.");
            return;
        }
        // Read the window in front once: the same handle is tested and typed into. A game that is
        // not this account's own counts as no game in front.
        const platform::WindowHandle front = platform::foreground_window();
        if (const std::optional<integration::GameProcess> game = own_game(*context, front)) {
            submit_to(context, front, *game);
            return;
        }
        if (remaining_checks > 0) {
            set_status(account, status_key::WAITING_WINDOW, std::nullopt,
                "Bring the GTA SA login window to the foreground.");
            schedule(FOCUS_RECHECK_INTERVAL, [this, context, remaining_checks, retry] {
                attempt_focus_check(context, remaining_checks - 1, retry);
            });
            return;
        }
        // The first round ends by scheduling a second with retry set to true; that one falls
        // through to the failure below, so there is no third.
        if (!retry) {
            set_status(account, status_key::WAITING_WINDOW, "\u25F7 Retrying focus",
                "The GTA window was not active. Retrying in 3 seconds.");
            log("GTA window is not active. Retrying in 3 seconds.", LEVEL_WARNING, context->nickname, true);
            schedule(FOCUS_RETRY_DELAY, [this, context] { type_password(context, true); });
            return;
        }
        set_status(account, status_key::FAILED, "\u2715 GTA not active",
            "The GTA window could not be detected after two attempts.");
        log("Login failed because the GTA window could not be detected.", LEVEL_ERROR, context->nickname, true);
        m_host.show_temp_message("GTA window not active",
            "The GTA SA window for " + context->nickname + " was not active. The password was not submitted.", 4500);
        complete(context, false);
    } catch (const std::exception& error) {
        fail_unexpected(context, error.what());
    } catch (...) {
        fail_unexpected(context, "unknown error");
    }
}

std::optional<integration::GameProcess> LoginSequence::own_game(LaunchContext& context, platform::WindowHandle window)
{
    std::optional<integration::GameProcess> game = integration::game_window_process(window);
    if (!game || game->created < context.samp_started_at
        || std::find(m_typed_games.begin(), m_typed_games.end(), *game) != m_typed_games.end())
        return std::nullopt;
    // Only a game that this launch's samp.exe started, or that a process it started (its launcher
    // or its game) started in turn, is known to be this account's, whatever its name; one started
    // by hand, by another tool or by an earlier launch gets nothing.
    if (!integration::started_by(*game, context.samp_process, context.samp_started_at)) {
        if (!std::exchange(context.foreign_game_reported, true))
            log("A GTA window in front was not started by this account's samp.exe; nothing was typed into it.",
                LEVEL_WARNING, context.nickname, true);
        return std::nullopt;
    }
    return game;
}

void LoginSequence::submit_to(
    const ContextPtr& context, platform::WindowHandle target, const integration::GameProcess& game)
{
    const accounts::AccountRecordPtr& account = context->typing_account;
    context->target = target;
    // Taken before the first character: a game that received part of a password is this account's.
    m_typed_games.push_back(game);
    set_status(account, status_key::SUBMITTING, std::nullopt, "Submitting the saved password to the active GTA window.");
    log("Login dialog detected. Submitting credentials.", LEVEL_INFO, context->nickname, false);

    const bool typed = integration::send_text_input_win32(target, context->password, 0.03, 0.05);
    // Wiped before the result is examined, so success and failure both drop the password; sending
    // Enter does not need it.
    integration::wipe_secret(context->password);
    // An interrupted entry is not tried again: the password is gone, and own_game() would now
    // refuse this game because it is on the typed list.
    if (!typed) {
        set_status(account, status_key::FAILED, "\u2715 Input interrupted",
            "The password was not fully submitted because the GTA window lost focus or Windows input failed.");
        log("Password submission was interrupted before completion.", LEVEL_ERROR, context->nickname, true);
        complete(context, false);
        return;
    }
    // Blocks the calling thread instead of scheduling a step, so Enter follows within the same
    // step and no new ownership check is needed between the two.
    platform::sleep_for(PAUSE_BEFORE_ENTER);
    if (!integration::send_enter_input_win32(target)) {
        set_status(account, status_key::FAILED, "\u2715 Enter failed",
            "The password was typed, but Enter could not be sent safely.");
        log("Enter could not be submitted after the password.", LEVEL_ERROR, context->nickname, true);
        complete(context, false);
        return;
    }
    set_status(account, status_key::LOGGING_IN, std::nullopt,
        "Credentials submitted; waiting for the game to finish logging in.");
    log("Credentials submitted.", LEVEL_SUCCESS, context->nickname, false);
    // Read only now, so a change to auto_sleep made while the account was waiting still applies to
    // it.
    if (m_host.settings().auto_sleep)
        enter_sleep_chain(context);
    else
        finalize_login(context);
}

void LoginSequence::finalize_login(const ContextPtr& context)
{
    // After a cancel the finish step ends the sequence, so an account stopped here is not counted
    // as a success and its last connection time stays unchanged.
    if (!is_current(*context) || stopping())
        return;
    // The configuration's list holds this same record, so the time must be set before
    // save_config() to be stored and before the refresh to be shown.
    if (context->typing_account)
        context->typing_account->set(accounts::field::LAST_CONNECTED, local_time_text());
    m_host.save_config();
    set_status(context->typing_account, status_key::CONNECTED, std::nullopt, "Login completed successfully.");
    m_host.refresh_account_list();
    log("Login process completed.", LEVEL_SUCCESS, context->nickname, false);
    // Comes last because it marks the context as completed and schedules the next account or
    // finishes the sequence; the record is saved and the table refreshed by then.
    complete(context, true);
}

} // namespace korvane::login
