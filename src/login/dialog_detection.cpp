// Waiting for the SA:MP login dialog: the CLEO signal file and the F9 calibration.

#include "integration/core/cleo_paths.h"
#include "integration/core/cleo_signal.h"
#include "integration/core/f9_key.h"
#include "integration/platform/file_times.h"
#include "login/login_sequence.h"

#include <algorithm>
#include <cmath>

namespace korvane::login {

namespace {

constexpr std::chrono::milliseconds FIRST_CLEO_CHECK{100};
constexpr std::chrono::milliseconds CLEO_CHECK_INTERVAL{150};
constexpr std::chrono::milliseconds F9_CHECK_INTERVAL{50};
constexpr double CLEO_WAIT_SECONDS = 90.0;
// A signal written this long before the launch may still be this launch's.
constexpr double SIGNAL_FRESHNESS_SLACK_SECONDS = 1.0;

} // namespace

void LoginSequence::wait_for_cleo_signal(const ContextPtr& context)
{
    // The deadline uses the monotonic clock, so setting the system time neither shortens nor
    // stretches the 90 seconds.
    context->cleo_deadline = m_scheduler.monotonic_seconds() + CLEO_WAIT_SECONDS;
    context->signal_path = integration::cleo_korvane_paths(context->gta_folder).signal_file;
    context->cleo_account = launched_record(*context);
    schedule_step(context, FIRST_CLEO_CHECK, &LoginSequence::poll_cleo);
}

void LoginSequence::poll_cleo(const ContextPtr& context)
{
    if (waiting_stage_over(*context))
        return;
    // The file's age is tested before its content, so a signal left by an earlier launch is not
    // taken for this one. For a launch at 1000.0, a file from 999.2 is accepted and one from 998.5
    // is not; a file without a readable time is never fresh.
    const std::optional<double> modified = platform::file_modified_seconds(context->signal_path);
    const bool fresh = modified && *modified >= context->launch_started_at - SIGNAL_FRESHNESS_SLACK_SECONDS;
    if (fresh && integration::read_cleo_korvane_signal(context->gta_folder)) {
        trigger_login(context, "CLEO dialog detection");
        return;
    }
    // Tested after the signal, so a dialog reported just before the last check still leads to a
    // login.
    if (m_scheduler.monotonic_seconds() >= context->cleo_deadline) {
        set_status(context->cleo_account, status_key::FAILED, "\u2715 Dialog not detected",
            "CLEO did not report the login dialog within 90 seconds.");
        log("CLEO did not report the login dialog before timeout.", LEVEL_ERROR, context->nickname, true);
        m_host.show_temp_message("Login dialog not detected",
            "The login dialog for '" + context->nickname + "' was not detected.", 4500);
        complete(context, false);
        return;
    }
    schedule_step(context, CLEO_CHECK_INTERVAL, &LoginSequence::poll_cleo);
}

// Looks for F9 until it is pressed or the waiting stage is over; unlike the CLEO wait, it has no
// deadline.
void LoginSequence::poll_f9(const ContextPtr& context)
{
    if (waiting_stage_over(*context))
        return;
    bool calibrated = false;
    try {
        if (integration::is_f9_pressed()) {
            const double elapsed = m_scheduler.wall_clock_seconds() - context->calibration_started;
            // Clamping comes first, so a clock set back during the wait still gives 5 seconds. Two
            // seconds are then added, up to 60 in all: 12.7 gives 12 and then 14, 1.3 gives 5 and
            // then 7, 59.5 gives 59 and then 60.
            const int measured = static_cast<int>(std::trunc(std::clamp(elapsed, 5.0, 60.0)));
            const int delay = std::min(measured + 2, 60);
            // The launched record itself: dragging or removing other rows cannot move the delay.
            context->account->set(accounts::field::DELAY, delay);
            m_host.save_config();
            m_host.refresh_account_list();
            log("Timer calibrated and saved: " + std::to_string(delay) + " seconds.", LEVEL_SUCCESS, context->nickname,
                true);
            // Set last, so an exception while saving or refreshing leaves it false and the polling
            // goes on.
            calibrated = true;
        }
    } catch (const std::exception& error) {
        log(std::string("F9 polling exception: ") + error.what(), LEVEL_WARNING, context->nickname, false);
    } catch (...) {
        log("F9 polling exception: unknown error", LEVEL_WARNING, context->nickname, false);
    }
    // Kept outside the try block: an error in the login itself must not be logged as a polling
    // error and followed by another poll.
    if (calibrated)
        trigger_login(context, "F9 calibration");
    else
        schedule_step(context, F9_CHECK_INTERVAL, &LoginSequence::poll_f9);
}

} // namespace korvane::login
