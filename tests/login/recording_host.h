#pragma once

// A LoginHost that keeps the window's state the sequence writes (statuses, button) and records
// every call as one line of text, so a scenario can compare the whole story.

#include "login/login_host.h"
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvane::testing {

struct LiveStatus {
    std::string key;
    std::string text;
    std::string detail;
};

class RecordingHost final : public login::LoginHost {
public:
    // `now_ms` stamps every event.
    explicit RecordingHost(std::function<std::int64_t()> now_ms) : m_now_ms(std::move(now_ms)) {}

    accounts::AccountList account_list;
    login::LoginSettings login_settings{"", true, 5, true, "127.0.0.1", 7777};
    bool shutting_down_flag = false;
    std::map<std::string, LiveStatus> statuses; // by account_id
    std::string button_text = "\U0001F680 Launch all";
    bool button_enabled = true;
    bool close_button_flashing = false;
    // Lines of what happened, each "t=<ms> <what>".
    std::vector<std::string> events;
    // Runs inside show_critical_message, as the box's own event loop would run timers.
    std::function<void()> while_message_box_open;
    // Runs inside save_config; may raise, as a failing store would.
    std::function<void()> on_save;
    // Runs after each event is recorded, with its text (no time stamp); may raise, as a window call
    // that fails would. The state the call would have changed then stays as it was.
    std::function<void(const std::string& event)> after_event;

    [[nodiscard]] const accounts::AccountList& accounts() const override { return account_list; }
    [[nodiscard]] login::LoginSettings settings() const override { return login_settings; }
    [[nodiscard]] bool shutting_down() const override { return shutting_down_flag; }

    void set_account_status(const accounts::AccountRecord& account, std::string_view key,
        const std::optional<std::string>& text, const std::optional<std::string>& detail) override;
    [[nodiscard]] std::optional<std::string> account_status_key(std::string_view account_id) const override;
    void add_log(std::string_view message, std::string_view level, const std::optional<std::string>& account,
        bool user_visible) override;
    void save_config() override;
    void refresh_account_list() override;
    void show_temp_message(std::string_view title, std::string_view text, int timeout_ms) override;
    void show_critical_message(std::string_view title, std::string_view text) override;
    void show_launch_running() override;
    void show_launch_cancelling() override;
    void reset_launch_button() override;
    void begin_close_button_flash() override;
    void end_close_button_flash() override;

    // The events whose text contains `part`, without their time stamps unless `with_time`.
    [[nodiscard]] std::vector<std::string> matching(std::string_view part, bool with_time = false) const;
    [[nodiscard]] std::string status_text(const std::string& account_id) const;

    // The default texts of the status keys.
    [[nodiscard]] static std::string default_text(std::string_view key);

private:
    void record(const std::string& what);

    std::function<std::int64_t()> m_now_ms;
};

} // namespace korvane::testing
