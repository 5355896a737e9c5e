#pragma once

// What the login sequence needs of the window that runs it: the account list and settings, the
// statuses, the log, saving, the table, transient messages and message boxes, and the launch
// button. The main window implements it with Qt; the tests implement it too.

#include "accounts/account_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvane::login {

// Status keys of the account table.
namespace status_key {
inline constexpr std::string_view QUEUED = "queued";
inline constexpr std::string_view LAUNCHING = "launching";
inline constexpr std::string_view WAITING_CLEO = "waiting_cleo";
inline constexpr std::string_view WAITING_TIMER = "waiting_timer";
inline constexpr std::string_view CALIBRATING = "calibrating";
inline constexpr std::string_view WAITING_WINDOW = "waiting_window";
inline constexpr std::string_view SUBMITTING = "submitting";
inline constexpr std::string_view LOGGING_IN = "logging_in";
inline constexpr std::string_view SLEEP = "sleep";
inline constexpr std::string_view CONNECTED = "connected";
inline constexpr std::string_view FAILED = "failed";
inline constexpr std::string_view CANCELLED = "cancelled";
inline constexpr std::string_view CLOSED = "closed";
} // namespace status_key

// Levels of the activity log.
inline constexpr std::string_view LEVEL_INFO = "info";
inline constexpr std::string_view LEVEL_WAITING = "waiting";
inline constexpr std::string_view LEVEL_SUCCESS = "success";
inline constexpr std::string_view LEVEL_WARNING = "warning";
inline constexpr std::string_view LEVEL_ERROR = "error";

// The settings the sequence reads, as the configuration holds them at the moment of reading.
struct LoginSettings {
    // The GTA folder of records without a `folder`.
    std::string samp_path;
    bool auto_sleep = true;
    // Seconds before "/sleep"; the sequence clamps it to 1..30.
    int sleep_delay = 5;
    bool minimize_after_login = true;
    std::string server_host;
    int server_port = 7777;
};

class LoginHost {
public:
    virtual ~LoginHost() = default;

    // The configuration's account list, in table order; the sequence holds the same records.
    [[nodiscard]] virtual const accounts::AccountList& accounts() const = 0;
    [[nodiscard]] virtual LoginSettings settings() const = 0;
    // The window is closing: every waiting, checking and typing step stops.
    [[nodiscard]] virtual bool shutting_down() const = 0;

    // The account's live status; without `text` the key's default text, without `detail` the text.
    virtual void set_account_status(const accounts::AccountRecord& account, std::string_view key,
        const std::optional<std::string>& text, const std::optional<std::string>& detail) = 0;
    // The key of the account's live status; nullopt when it has none.
    [[nodiscard]] virtual std::optional<std::string> account_status_key(std::string_view account_id) const = 0;

    virtual void add_log(std::string_view message, std::string_view level, const std::optional<std::string>& account,
        bool user_visible) = 0;
    virtual void save_config() = 0;
    virtual void refresh_account_list() = 0;
    virtual void show_temp_message(std::string_view title, std::string_view text, int timeout_ms) = 0;
    // A modal critical message box; returns once the user has closed it.
    virtual void show_critical_message(std::string_view title, std::string_view text) = 0;

    // The launch button while a sequence runs: "Cancel process", enabled.
    virtual void show_launch_running() = 0;
    // The launch button after a cancel click: "Cancelling...", disabled.
    virtual void show_launch_cancelling() = 0;
    // Clears the table's selection, gives the button the text and style of no selection and
    // enables it.
    virtual void reset_launch_button() = 0;

    // The close-all button when no game runs: disabled with the red flash style, its own style kept.
    virtual void begin_close_button_flash() = 0;
    // Its kept style back, enabled.
    virtual void end_close_button_flash() = 0;
};

} // namespace korvane::login
