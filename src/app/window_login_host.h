#pragma once

// The main window as the login sequence's host: statuses through the status model, the window's
// log, settings and table, its transient messages and message boxes, and its two action buttons.

#include "accounts/account_status_model.h"
#include "accounts/config.h"
#include "login/login_host.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace korvane::app {

class LaunchButton;

class WindowLoginHost final : public login::LoginHost {
public:
    struct Window {
        QWidget* widget = nullptr;
        std::function<accounts::Config&()> config;
        std::function<bool()> shutting_down;
        std::function<void(const QString& message, const QString& level, const QString& account, bool user_visible)> add_log;
        std::function<void()> save_config;
        std::function<void()> refresh_account_list;
        QString server_host;
        int server_port = 0;
    };

    // The launch button comes later (it needs the sequence, which needs this host).
    WindowLoginHost(Window window, accounts::AccountStatusModel& statuses, QPushButton& close_all_button);
    void set_launch_button(LaunchButton& launch_button) { m_launchButton = &launch_button; }

    // The close-all button's style while no game runs.
    static QString flash_style();

    [[nodiscard]] const accounts::AccountList& accounts() const override;
    [[nodiscard]] login::LoginSettings settings() const override;
    [[nodiscard]] bool shutting_down() const override;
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

private:
    Window m_window;
    accounts::AccountStatusModel& m_statuses;
    LaunchButton* m_launchButton = nullptr;
    QPointer<QPushButton> m_closeAllButton;
    QString m_closeAllStyle;
};

} // namespace korvane::app
