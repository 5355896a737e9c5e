/*
 * Closes the running games in timed steps: a close request, a forced pass if a game is still
 * found, then a check that decides what the user is told. Each step arms the next and returns, so
 * the caller is not held up by the delays. A step does nothing once this object is gone, and an
 * exception ends the chain with an error message.
 */
#include "login/close_all_games.h"

#include "integration/core/game_processes.h"
#include "login/record_fields.h"

#include <exception>
#include <string>

namespace korvane::login {

namespace {

constexpr std::chrono::milliseconds FLASH_DURATION{700};
constexpr std::chrono::milliseconds FORCED_PASS_DELAY{2000};
// Ending a process is asked for, not awaited: give the system a moment before looking again.
constexpr std::chrono::milliseconds VERIFY_DELAY{500};

} // namespace

CloseAllGames::CloseAllGames(LoginHost& host, Scheduler& scheduler) : m_host(host), m_scheduler(scheduler) {}

void CloseAllGames::close_all_accounts()
{
    try {
        m_host.add_log("Checking for running GTA SA instances.", LEVEL_INFO, std::nullopt, false);
        if (!integration::is_gta_running()) {
            m_host.add_log("No running GTA SA instances were found.", LEVEL_INFO, std::nullopt, true);
            m_host.begin_close_button_flash();
            // The flash must be ended by a later callback, which may outlive this object; the weak
            // pointer tells it so before m_host is reached.
            std::weak_ptr<int> alive = m_lifetime;
            m_scheduler.schedule(FLASH_DURATION, [this, alive] {
                if (!alive.expired())
                    m_host.end_close_button_flash();
            });
            return;
        }
        integration::kill_all_gta(false);
        m_host.add_log("Close request sent to all GTA SA instances.", LEVEL_WARNING, std::nullopt, false);
        schedule(FORCED_PASS_DELAY, &CloseAllGames::check_and_force_kill);
    } catch (const std::exception& error) {
        show_error(error.what());
    } catch (...) {
        show_error("unknown error");
    }
}

void CloseAllGames::check_and_force_kill()
{
    if (integration::is_gta_running())
        integration::kill_all_gta(true);
    // The check follows even when no forced pass was needed, so success is announced in one place
    // only.
    schedule(VERIFY_DELAY, &CloseAllGames::verify_closed);
}

void CloseAllGames::verify_closed()
{
    // A game that would not end, or a list that could not be read: success is not claimed, and
    // the accounts stay connected.
    if (integration::find_running_gta() != integration::GameRunning::no) {
        m_host.add_log("Some GTA SA instances could not be closed.", LEVEL_WARNING, std::nullopt, true);
        m_host.show_temp_message("Warning", "Some GTA SA instances could not be closed.", 3000);
        return;
    }
    for (const accounts::AccountRecordPtr& record : m_host.accounts()) {
        if (!record)
            continue;
        const std::string id = member_text(*record, accounts::field::ACCOUNT_ID);
        // Only accounts shown as connected are changed; a failed one, for example, keeps its
        // status and its reason. A record without an id cannot be looked up and is skipped.
        if (id.empty() || m_host.account_status_key(id) != std::optional<std::string>(status_key::CONNECTED))
            continue;
        m_host.set_account_status(*record, status_key::CLOSED, std::nullopt, "The GTA SA process was closed.");
    }
    m_host.add_log("All GTA SA instances were closed.", LEVEL_SUCCESS, std::nullopt, true);
    m_host.show_temp_message("Success", "All GTA SA instances closed!", 3000);
}

void CloseAllGames::show_error(const char* what)
{
    // This runs inside catch handlers, so an exception from building the text or from the host
    // would otherwise escape to the button's caller or the scheduler.
    try {
        m_host.show_temp_message("Error", std::string("An error occurred while closing GTA SA:\n") + what, 3000);
    } catch (...) {
        // Nothing is left to report it with.
    }
}

// Runs a member function later with its own handlers: by then close_all_accounts() has returned,
// and its try block no longer covers the step.
void CloseAllGames::schedule(std::chrono::milliseconds delay, void (CloseAllGames::*step)())
{
    std::weak_ptr<int> alive = m_lifetime;
    m_scheduler.schedule(delay, [this, alive, step] {
        if (alive.expired())
            return;
        try {
            (this->*step)();
        } catch (const std::exception& error) {
            show_error(error.what());
        } catch (...) {
            show_error("unknown error");
        }
    });
}

} // namespace korvane::login
