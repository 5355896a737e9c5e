#pragma once

// The login sequence: logs a queue of accounts into the server one after another. Each account is
// checked, its game started, its login dialog awaited (CLEO signal, saved timer or F9 calibration),
// its password typed into the game window, and "/sleep" sent; then it completes, and the next one
// starts 2000 ms later. Qt-free: the window is reached through LoginHost, time through Scheduler.

#include "integration/core/game_windows.h"
#include "login/launch_context.h"
#include "login/launch_queue.h"
#include "login/login_host.h"
#include "login/scheduler.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::login {

class LoginSequence {
public:
    LoginSequence(LoginHost& host, Scheduler& scheduler);
    LoginSequence(const LoginSequence&) = delete;
    LoginSequence& operator=(const LoginSequence&) = delete;
    ~LoginSequence() = default;

    // Starts a sequence over `queue`. An empty queue shows "There are no accounts to launch." and
    // resets the button. While a sequence runs a start is refused with a transient message and the
    // running sequence stays as it is; answers whether the sequence started.
    bool launch_account_sequence(LaunchQueue queue);

    // The cancel click: logs it, sets the cancel flag, shows "Cancelling..." and finishes the
    // sequence 250 ms later. Does nothing while no sequence runs.
    void cancel();

    // The window is closing: every pending step stops (the host reports shutting_down as well).
    void shut_down();

    // From a start that was accepted until its finish step.
    [[nodiscard]] bool is_running() const { return m_started && !m_sequence_finished; }
    [[nodiscard]] bool cancel_requested() const { return m_cancel_login_process; }
    [[nodiscard]] int success_count() const { return m_login_success_count; }
    [[nodiscard]] int failed_count() const { return m_login_failed_count; }
    [[nodiscard]] int current_launch_index() const { return m_current_launch_index; }
    [[nodiscard]] const LaunchQueue& queue() const { return m_accounts_to_launch_list; }

    // The first record whose nickname equals `nickname`, both trimmed and compared without letter
    // case; nullptr when none has it.
    [[nodiscard]] accounts::AccountRecordPtr account_by_nickname(std::string_view nickname) const;

private:
    using ContextPtr = std::shared_ptr<LaunchContext>;

    // Sequence control.
    void launch_next_in_sequence(std::uint64_t generation);
    void complete(const ContextPtr& context, bool success);
    void finish_login_sequence(std::uint64_t generation);
    void reset_launch_button();

    // One account's launch and its trigger.
    void launch_account(const LaunchQueueItem& item, bool multi);
    void fail_launch(const ContextPtr& context, std::string_view text, const std::string& detail,
        std::string_view log_line, bool log_visible, std::string_view toast_title, const std::string& toast_text,
        int toast_timeout_ms);
    void arm_saved_timer(const ContextPtr& context, int seconds);
    void trigger_login(const ContextPtr& context, const std::string& source);

    // Waiting for the login dialog.
    void wait_for_cleo_signal(const ContextPtr& context);
    void poll_cleo(const ContextPtr& context);
    void arm_f9_calibration(const ContextPtr& context);
    void poll_f9(const ContextPtr& context);

    // Typing the password.
    void type_password(const ContextPtr& context, bool retry);
    void attempt_focus_check(const ContextPtr& context, int remaining_checks, bool retry);
    // The game of `window` when it is this account's own: created at or after its samp.exe start,
    // not a game an earlier account of this sequence typed into, and started by this launch's
    // samp.exe, itself or through a process of its own. A game refused only for who started it is
    // logged once per account.
    [[nodiscard]] std::optional<integration::GameProcess> own_game(LaunchContext& context, platform::WindowHandle window);
    void submit_to(const ContextPtr& context, platform::WindowHandle target, const integration::GameProcess& game);
    void finalize_login(const ContextPtr& context);
    void fail_input_unavailable(const ContextPtr& context);
    void fail_unexpected(const ContextPtr& context, std::string_view what);

    // After the login: "/sleep" and minimising.
    void enter_sleep_chain(const ContextPtr& context);
    void wait_for_login_dialog_close(const ContextPtr& context);
    void start_sleep_delay(const ContextPtr& context);
    void execute_sleep_and_minimize(const ContextPtr& context);
    void send_sleep_command(const ContextPtr& context);
    void finalize_after_sleep(const ContextPtr& context);
    void minimize_and_finish(const ContextPtr& context);

    // Guards.
    [[nodiscard]] bool stopping() const;
    [[nodiscard]] bool is_current(const LaunchContext& context) const;
    [[nodiscard]] bool waiting_stage_over(const LaunchContext& context) const;
    // The launched record, found by its launch nickname, when it still is the same account.
    [[nodiscard]] accounts::AccountRecordPtr launched_record(const LaunchContext& context) const;

    // Schedules one step of an account; an error of any kind inside it fails the account instead
    // of leaving the scheduler.
    void schedule_step(const ContextPtr& context, std::chrono::milliseconds delay, void (LoginSequence::*step)(const ContextPtr&));
    void schedule_step(const ContextPtr& context, std::chrono::milliseconds delay, std::function<void()> step);
    void schedule(std::chrono::milliseconds delay, std::function<void()> step);
    // Runs one report (a status, a log line, the button) of a path that must go on whatever the
    // window raises: only that report is lost.
    static void report_safely(const std::function<void()>& report) noexcept;

    void set_status(const accounts::AccountRecordPtr& account, std::string_view key,
        std::optional<std::string> text = std::nullopt, std::optional<std::string> detail = std::nullopt);
    void log(std::string_view message, std::string_view level, const std::optional<std::string>& account,
        bool user_visible);

    LoginHost& m_host;
    Scheduler& m_scheduler;
    // Pending steps hold a weak reference: once the sequence is gone they do nothing.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);

    LaunchQueue m_accounts_to_launch_list;
    int m_current_launch_index = 0;
    int m_login_success_count = 0;
    int m_login_failed_count = 0;
    bool m_started = false;
    bool m_sequence_finished = false;
    bool m_cancel_login_process = false;
    bool m_shutting_down = false;
    std::uint64_t m_generation = 0;
    std::optional<std::uint64_t> m_active_login_token;
    bool m_active_login_triggered = false;
    std::uint64_t m_last_token = 0;
    // The games this sequence's accounts typed into; none of them is another account's own.
    std::vector<integration::GameProcess> m_typed_games;
};

} // namespace korvane::login
