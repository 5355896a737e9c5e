/*
 * Writes the calls with which the login sequence changes or shows something as time-stamped lines
 * in events, and keeps the latest status per account and the launch button's state for a scenario
 * to look at. record adds the line and then runs after_event, which may throw. The status and
 * launch button methods therefore record first and change their state after, so a throw leaves the
 * old state in place.
 */
#include "login/recording_host.h"

#include "login/record_fields.h"

#include <map>

namespace korvane::testing {

std::string RecordingHost::default_text(std::string_view key)
{
    static const std::map<std::string, std::string, std::less<>> TEXTS{
        {"ready", "\u25CF Ready"},
        {"queued", "\u2022 Queued"},
        {"launching", "\u2197 Launching"},
        {"waiting_cleo", "\u25F7 Waiting for CLEO"},
        {"waiting_timer", "\u25F7 Waiting"},
        {"calibrating", "\u2328 Press F9"},
        {"waiting_window", "\u25F7 Waiting for GTA"},
        {"submitting", "\u2192 Submitting"},
        {"logging_in", "\u2026 Logging in"},
        {"sleep", "\U0001F4A4 Running /sleep"},
        {"connected", "\u2713 Connected"},
        {"failed", "\u2715 Failed"},
        {"cancelled", "\u2014 Cancelled"},
        {"setup", "\u26A0 Setup required"},
        {"closed", "\u25CB Closed"},
    };
    const auto found = TEXTS.find(key);
    // A key without an entry reads as ready: "paused" would give the same text as "ready". The
    // ready entry has to stay, since at() throws without it.
    return found == TEXTS.end() ? TEXTS.at("ready") : found->second;
}

void RecordingHost::record(const std::string& what)
{
    // The line is in events before the hook runs, so a call that the hook makes fail still shows,
    // for example as "t=1500 save".
    events.push_back("t=" + std::to_string(m_now_ms()) + " " + what);
    if (after_event)
        after_event(what);
}

void RecordingHost::set_account_status(const accounts::AccountRecord& account, std::string_view key,
    const std::optional<std::string>& text, const std::optional<std::string>& detail)
{
    // A missing text falls back to the key's default, and a missing detail to the text just
    // chosen, so "queued" with neither has the default text in both. An empty text that is given
    // stays empty.
    LiveStatus status{std::string(key), text.value_or(default_text(key)), ""};
    status.detail = detail.value_or(status.text);
    const std::string nickname = login::member_text(account, accounts::field::NICKNAME);
    record("status " + nickname + " " + status.key + " [" + status.text + "] " + status.detail);
    statuses[login::member_text(account, accounts::field::ACCOUNT_ID)] = std::move(status);
}

std::optional<std::string> RecordingHost::account_status_key(std::string_view account_id) const
{
    const auto found = statuses.find(std::string(account_id));
    if (found == statuses.end())
        return std::nullopt;
    return found->second.key;
}

void RecordingHost::add_log(
    std::string_view message, std::string_view level, const std::optional<std::string>& account, bool user_visible)
{
    record(std::string("log ") + std::string(level) + (user_visible ? " visible " : " hidden ")
        + (account ? "[" + *account + "] " : std::string()) + std::string(message));
}

void RecordingHost::save_config()
{
    record("save");
    if (on_save)
        on_save();
}

void RecordingHost::refresh_account_list()
{
    record("refresh");
}

void RecordingHost::show_temp_message(std::string_view title, std::string_view text, int timeout_ms)
{
    record("toast " + std::string(title) + ": " + std::string(text) + " (" + std::to_string(timeout_ms) + " ms)");
}

void RecordingHost::show_critical_message(std::string_view title, std::string_view text)
{
    record("box " + std::string(title) + ": " + std::string(text));
    // Events recorded while the hook runs land between the box line and "box closed"; if the hook
    // throws, "box closed" is not recorded.
    if (while_message_box_open)
        while_message_box_open();
    record("box closed");
}

void RecordingHost::show_launch_running()
{
    record("button Cancel process");
    button_text = "Cancel process";
    button_enabled = true;
}

void RecordingHost::show_launch_cancelling()
{
    record("button Cancelling...");
    button_text = "Cancelling...";
    button_enabled = false;
}

void RecordingHost::reset_launch_button()
{
    record("button reset");
    button_text = "\U0001F680 Launch all";
    button_enabled = true;
}

void RecordingHost::begin_close_button_flash()
{
    close_button_flashing = true;
    record("close button flash");
}

void RecordingHost::end_close_button_flash()
{
    close_button_flashing = false;
    record("close button restored");
}

std::vector<std::string> RecordingHost::matching(std::string_view part, bool with_time) const
{
    std::vector<std::string> found;
    for (const std::string& event : events) {
        if (event.find(part) == std::string::npos)
            continue;
        // The stamp holds no space, so the cut after the first one turns "t=40 save" into "save".
        found.push_back(with_time ? event : event.substr(event.find(' ') + 1));
    }
    return found;
}

std::string RecordingHost::status_text(const std::string& account_id) const
{
    const auto found = statuses.find(account_id);
    // An account that never had a status gives the same empty string as one whose text is empty;
    // account_status_key tells the two apart.
    return found == statuses.end() ? std::string() : found->second.text;
}

} // namespace korvane::testing
