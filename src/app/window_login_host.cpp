/*
 * Translates between the login sequence's standard strings and the window's Qt ones, and forwards
 * each request to whatever owns the matter: a window callback, the status model, or one of the two
 * buttons. Text crosses as UTF-8 in both directions. Little state is kept here beyond those links,
 * chiefly the close-all button's saved style, which ties the begin and end of its flash together.
 */
#include "app/window_login_host.h"

#include "app/launch_button.h"
#include "integration/transient_message.h"

#include <QMessageBox>
#include <QPushButton>

namespace korvane::app {

namespace {

QString text_of(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps an absent text apart from an empty one, so the status model can still tell them apart.
std::optional<QString> text_of(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    return QString::fromStdString(*text);
}

} // namespace

WindowLoginHost::WindowLoginHost(Window window, accounts::AccountStatusModel& statuses, QPushButton& close_all_button)
    : m_window(std::move(window)), m_statuses(statuses), m_closeAllButton(&close_all_button)
{
}

QString WindowLoginHost::flash_style()
{
    return QStringLiteral(
        "QPushButton { background-color: #3e4451; color: red; border: 2px solid red; border-radius: 8px; "
        "font-weight: bold; }");
}

const accounts::AccountList& WindowLoginHost::accounts() const
{
    return m_window.config().accounts;
}

// A snapshot taken at the moment of the call: settings changed afterwards show only in the next
// one, so a caller that keeps the result keeps the old values.
login::LoginSettings WindowLoginHost::settings() const
{
    const accounts::Config& config = m_window.config();
    login::LoginSettings settings;
    settings.samp_path = config.samp_path.toStdString();
    settings.auto_sleep = config.auto_sleep;
    settings.sleep_delay = config.sleep_delay;
    settings.minimize_after_login = config.minimize_after_login;
    settings.server_host = m_window.server_host.toStdString();
    settings.server_port = m_window.server_port;
    return settings;
}

bool WindowLoginHost::shutting_down() const
{
    return m_window.shutting_down();
}

void WindowLoginHost::set_account_status(const accounts::AccountRecord& account, std::string_view key,
    const std::optional<std::string>& text, const std::optional<std::string>& detail)
{
    m_statuses.set_account_status(&account, text_of(key), text_of(text), text_of(detail));
}

// The statuses are looked up by account id, and an id without an entry gives nullopt rather than
// an empty key.
std::optional<std::string> WindowLoginHost::account_status_key(std::string_view account_id) const
{
    const auto& statuses = m_statuses.account_statuses();
    const auto found = statuses.constFind(text_of(account_id));
    if (found == statuses.constEnd())
        return std::nullopt;
    return found->key.toStdString();
}

void WindowLoginHost::add_log(
    std::string_view message, std::string_view level, const std::optional<std::string>& account, bool user_visible)
{
    // The window's log takes a plain QString, so a message about no account in particular passes a
    // null one.
    m_window.add_log(text_of(message), text_of(level), account ? QString::fromStdString(*account) : QString(),
        user_visible);
}

void WindowLoginHost::save_config()
{
    m_window.save_config();
}

void WindowLoginHost::refresh_account_list()
{
    m_window.refresh_account_list();
}

void WindowLoginHost::show_temp_message(std::string_view title, std::string_view text, int timeout_ms)
{
    integration::show_temp_message(m_window.widget, text_of(title), text_of(text), timeout_ms);
}

void WindowLoginHost::show_critical_message(std::string_view title, std::string_view text)
{
    // Blocks until the user closes the box, while a nested event loop keeps delivering events.
    // Timers and clicks can therefore run before this returns.
    QMessageBox::critical(m_window.widget, text_of(title), text_of(text));
}

void WindowLoginHost::show_launch_running()
{
    // The button is attached after construction, so a call that comes before set_launch_button is
    // ignored here and in the two methods below.
    if (m_launchButton)
        m_launchButton->show_running();
}

void WindowLoginHost::show_launch_cancelling()
{
    if (m_launchButton)
        m_launchButton->show_cancelling();
}

void WindowLoginHost::reset_launch_button()
{
    if (m_launchButton)
        m_launchButton->reset();
}

// Each begin needs its end before the next begin: a second one in a row would save the red flash
// style as the style to restore.
void WindowLoginHost::begin_close_button_flash()
{
    if (!m_closeAllButton)
        return;
    m_closeAllButton->setEnabled(false);
    m_closeAllStyle = m_closeAllButton->styleSheet();
    m_closeAllButton->setStyleSheet(flash_style());
}

void WindowLoginHost::end_close_button_flash()
{
    // The QPointer turns null when the button is destroyed, so an end that arrives after the
    // button has gone touches nothing.
    if (!m_closeAllButton)
        return;
    m_closeAllButton->setStyleSheet(m_closeAllStyle);
    m_closeAllButton->setEnabled(true);
}

} // namespace korvane::app
