#include "login/login_sequence.h"

#include "integration/core/secret_wipe.h"
#include "integration/core/utf8.h"
#include "login/record_fields.h"

#include <utility>

namespace korvane::login {

namespace {

constexpr std::chrono::milliseconds NEXT_ACCOUNT_PAUSE{2000};
constexpr std::chrono::milliseconds CANCEL_FINISH_DELAY{250};

// Folds only the bytes A to Z, so multibyte UTF-8 characters pass through unchanged; nicknames
// that differ in the case of a non-ASCII letter do not match.
std::string ascii_lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string nickname_key(std::string_view nickname)
{
    return ascii_lower(integration::trim_white_space(nickname));
}

} // namespace

// An absent or null member gives empty text, and a value that is not a string gives its JSON form,
// so an identifier stored as the number 42 compares equal to the text "42".
std::string member_text(const accounts::AccountRecord& record, std::string_view name)
{
    const accounts::JsonValue* value = record.find(name);
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return value->get<std::string>();
    return value->dump();
}

LoginSequence::LoginSequence(LoginHost& host, Scheduler& scheduler) : m_host(host), m_scheduler(scheduler) {}

bool LoginSequence::launch_account_sequence(LaunchQueue queue)
{
    if (is_running()) {
        // One sequence at a time: the running one keeps its queue, counts, token and statuses.
        m_host.show_temp_message("Login in progress", "A login sequence is already running.", 3000);
        return false;
    }
    if (m_shutting_down || m_host.shutting_down())
        return false;
    if (queue.empty()) {
        m_host.show_temp_message("Error", "There are no accounts to launch.", 3000);
        reset_launch_button();
        return false;
    }
    // Makes steps of the previous sequence stale. If a cancelled account completes at once and a
    // new start follows within 250 ms, the old cancel's finish step still fires, but its
    // generation no longer matches and the new sequence goes on.
    ++m_generation;
    m_accounts_to_launch_list = std::move(queue);
    m_current_launch_index = 0;
    m_login_success_count = 0;
    m_login_failed_count = 0;
    m_started = true;
    m_sequence_finished = false;
    m_cancel_login_process = false;
    // Typed games are forgotten per sequence, while the started samp.exe processes are kept, so a
    // late game from an earlier sequence is still recognised as belonging to another launch.
    m_typed_games.clear();
    // From here the sequence runs: a report the window fails to take must not stop it.
    for (const LaunchQueueItem& item : m_accounts_to_launch_list) {
        report_safely(
            [&] { set_status(item.account, status_key::QUEUED, std::nullopt, "Waiting in the login queue."); });
    }
    report_safely([&] {
        log("Starting login sequence for " + std::to_string(m_accounts_to_launch_list.size()) + " account(s).",
            LEVEL_INFO, std::nullopt, true);
    });
    report_safely([&] { m_host.show_launch_running(); });
    launch_next_in_sequence(m_generation);
    return true;
}

void LoginSequence::cancel()
{
    // A second cancel is ignored, so only one finish step is scheduled and the cancel is logged
    // once.
    if (!is_running() || m_cancel_login_process)
        return;
    // The flag and the finish come first: a waiting account stops on the flag without completing,
    // so without the finish nothing would end the sequence.
    m_cancel_login_process = true;
    const std::uint64_t generation = m_generation;
    schedule(CANCEL_FINISH_DELAY, [this, generation] { finish_login_sequence(generation); });
    report_safely([this] { log("Login sequence cancelled by user.", LEVEL_WARNING, std::nullopt, true); });
    report_safely([this] { m_host.show_launch_cancelling(); });
}

void LoginSequence::shut_down()
{
    // Schedules no finish: pending steps notice the flags through stopping() when they next run.
    m_shutting_down = true;
    m_cancel_login_process = true;
}

accounts::AccountRecordPtr LoginSequence::account_by_nickname(std::string_view nickname) const
{
    const std::string wanted = nickname_key(nickname);
    for (const accounts::AccountRecordPtr& record : m_host.accounts()) {
        if (record && nickname_key(member_text(*record, accounts::field::NICKNAME)) == wanted)
            return record;
    }
    return nullptr;
}

// The lookup goes by the nickname at launch, so an account renamed since then is not found either.
// Callers may pass the null result straight to set_status(), which ignores it.
accounts::AccountRecordPtr LoginSequence::launched_record(const LaunchContext& context) const
{
    accounts::AccountRecordPtr record = account_by_nickname(context.nickname);
    // After two renames another account may carry this nickname now.
    if (!record || member_text(*record, accounts::field::ACCOUNT_ID) != context.account_id)
        return nullptr;
    return record;
}

void LoginSequence::launch_next_in_sequence(std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    if (m_cancel_login_process
        || m_current_launch_index >= static_cast<int>(m_accounts_to_launch_list.size())) {
        finish_login_sequence(generation);
        return;
    }
    // Copied, so the record and row stay valid for the launch even if the stored queue is
    // replaced.
    const LaunchQueueItem item = m_accounts_to_launch_list[static_cast<std::size_t>(m_current_launch_index)];
    launch_account(item, m_accounts_to_launch_list.size() > 1);
}

void LoginSequence::complete(const ContextPtr& context, bool success)
{
    if (!is_current(*context))
        return;
    // Everything that moves the sequence on is settled before anything is reported: whatever the
    // window raises now costs at most its own line or status.
    context->completed = true;
    integration::wipe_secret(context->password);
    context->samp_hold.release();
    m_active_login_triggered = true;
    m_active_login_token.reset();
    if (success)
        ++m_login_success_count;
    else
        ++m_login_failed_count;
    ++m_current_launch_index;

    if (success) {
        report_safely([&] {
            set_status(launched_record(*context), status_key::CONNECTED, std::nullopt, "Login completed successfully.");
        });
        report_safely([&] { log("Login completed.", LEVEL_SUCCESS, context->nickname, true); });
    } else {
        report_safely([&] {
            const accounts::AccountRecordPtr record = launched_record(*context);
            if (record
                && m_host.account_status_key(member_text(*record, accounts::field::ACCOUNT_ID))
                    != std::optional<std::string>(status_key::FAILED))
                set_status(record, status_key::FAILED, std::nullopt, "The login process did not complete.");
        });
    }

    const std::uint64_t generation = m_generation;
    if (m_cancel_login_process || m_current_launch_index >= static_cast<int>(m_accounts_to_launch_list.size()))
        finish_login_sequence(generation);
    else
        schedule(NEXT_ACCOUNT_PAUSE, [this, generation] { launch_next_in_sequence(generation); });
}

// Both the delayed cancel step and a completing account can get here for the same generation. The
// first one finishes the sequence, and m_sequence_finished turns the other away, so the summary is
// logged once.
void LoginSequence::finish_login_sequence(std::uint64_t generation)
{
    if (generation != m_generation || m_sequence_finished)
        return;
    m_sequence_finished = true;
    const int successes = m_login_success_count;
    const int failures = m_login_failed_count;
    if (m_cancel_login_process) {
        // Accounts that reached an outcome keep it. With three queued, one connected and one
        // failed, the third becomes cancelled and the summary reads 1 successful, 1 failed, 2
        // processed.
        for (const LaunchQueueItem& item : m_accounts_to_launch_list) {
            report_safely([&] {
                const std::optional<std::string> key =
                    m_host.account_status_key(member_text(*item.account, accounts::field::ACCOUNT_ID));
                if (key != std::optional<std::string>(status_key::FAILED)
                    && key != std::optional<std::string>(status_key::CONNECTED))
                    set_status(item.account, status_key::CANCELLED, std::nullopt, "Login cancelled by the user.");
            });
        }
        report_safely([&] {
            log("Login sequence cancelled \u2014 " + std::to_string(successes) + " successful, "
                    + std::to_string(failures) + " failed, " + std::to_string(successes + failures) + " processed.",
                LEVEL_WARNING, std::nullopt, true);
        });
    } else {
        report_safely([&] {
            log("Login sequence completed \u2014 " + std::to_string(successes) + " successful, "
                    + std::to_string(failures) + " failed.",
                failures == 0 ? LEVEL_SUCCESS : LEVEL_WARNING, std::nullopt, true);
        });
    }
    reset_launch_button();
}

// Also closes any open waiting stage, so a poll that outlives the finish cannot trigger a login.
void LoginSequence::reset_launch_button()
{
    m_active_login_token.reset();
    m_active_login_triggered = true;
    report_safely([this] { m_host.reset_launch_button(); });
}

bool LoginSequence::stopping() const
{
    return m_shutting_down || m_host.shutting_down() || m_cancel_login_process;
}

bool LoginSequence::is_current(const LaunchContext& context) const
{
    return context.generation == m_generation && !context.completed;
}

// The token ties a wait to the login it was armed for: once the active token is dropped or
// replaced, the older wait counts as over even if its context is still current.
bool LoginSequence::waiting_stage_over(const LaunchContext& context) const
{
    return stopping() || !is_current(context) || m_active_login_token != context.token || m_active_login_triggered;
}

void LoginSequence::schedule(std::chrono::milliseconds delay, std::function<void()> step)
{
    // Steps capture a raw this, so the lifetime is tested before they run. The test does not keep
    // the sequence alive, so it must not be destroyed on another thread while a step is running.
    std::weak_ptr<int> alive = m_lifetime;
    m_scheduler.schedule(delay, [alive = std::move(alive), step = std::move(step)] {
        if (alive.expired())
            return;
        try {
            step();
        } catch (...) {
            // The sequence's own steps catch what they raise; nothing may leave the scheduler.
        }
    });
}

void LoginSequence::schedule_step(
    const ContextPtr& context, std::chrono::milliseconds delay, void (LoginSequence::*step)(const ContextPtr&))
{
    schedule_step(context, delay, [this, context, step] { (this->*step)(context); });
}

// Unlike plain schedule(), which swallows an exception, this turns it into a failed account so
// that the queue moves on. The captured context pointer keeps the context alive until the step has
// run or been dropped.
void LoginSequence::schedule_step(const ContextPtr& context, std::chrono::milliseconds delay, std::function<void()> step)
{
    schedule(delay, [this, context, step = std::move(step)] {
        try {
            step();
        } catch (const std::exception& error) {
            fail_unexpected(context, error.what());
        } catch (...) {
            fail_unexpected(context, "unknown error");
        }
    });
}

void LoginSequence::report_safely(const std::function<void()>& report) noexcept
{
    try {
        report();
    } catch (...) {
        // Nothing is left to report it with.
    }
}

void LoginSequence::fail_unexpected(const ContextPtr& context, std::string_view what)
{
    if (!is_current(*context))
        return;
    // The account fails whatever its reports raise: the sequence always moves on.
    report_safely([&] {
        // Before a typing round has set typing_account, the record has to be looked up by its
        // launch nickname.
        set_status(context->typing_account ? context->typing_account : launched_record(*context), status_key::FAILED,
            "\u2715 Login input error", std::string(what));
    });
    report_safely([&] {
        log("An unexpected error occurred while entering the login credentials.", LEVEL_ERROR, context->nickname, true);
    });
    report_safely([&] { log("Login input exception: " + std::string(what), LEVEL_ERROR, context->nickname, false); });
    complete(context, false);
}

void LoginSequence::set_status(const accounts::AccountRecordPtr& account, std::string_view key,
    std::optional<std::string> text, std::optional<std::string> detail)
{
    // Statuses are kept by account identifier, so a record without one is skipped, as is a null
    // record.
    if (!account || member_text(*account, accounts::field::ACCOUNT_ID).empty())
        return;
    m_host.set_account_status(*account, key, text, detail);
}

void LoginSequence::log(
    std::string_view message, std::string_view level, const std::optional<std::string>& account, bool user_visible)
{
    m_host.add_log(message, level, account, user_visible);
}

} // namespace korvane::login
