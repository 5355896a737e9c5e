#pragma once

// The launch button: its text by the number of selected rows, its style, and its click, which
// either cancels the running login sequence or queues the selected (else all) accounts.

#include "accounts/account_record.h"
#include "login/login_sequence.h"

#include <QPointer>
#include <QString>

#include <functional>

class QPushButton;
class QTableWidget;

namespace korvane::app {

class LaunchButton {
public:
    struct Hooks {
        // The base button style with the highlight (the theme's).
        std::function<QString()> highlighted_style;
        std::function<void()> refresh_account_list;
        std::function<bool()> shutting_down;
        std::function<const accounts::AccountList&()> accounts;
        std::function<void(const QString& title, const QString& text, int timeout_ms)> show_temp_message;
    };

    LaunchButton(QPushButton& button, QTableWidget& table, login::LoginSequence& sequence, Hooks hooks);

    // The button's green style when exactly one row is selected, else the highlighted base style.
    static QString green_style();

    // Text by the selection unless a sequence runs; style by the selection in every case.
    void update_launch_button_state();
    void style_launch_button(int selected_rows);
    // The button's click.
    void launch_handler();

    // What the sequence shows on the button.
    void show_running();
    void show_cancelling();
    // Clears the selection, then text and style for no selection, enabled.
    void reset();

private:
    [[nodiscard]] std::vector<int> selected_rows() const;

    QPointer<QPushButton> m_button;
    QPointer<QTableWidget> m_table;
    login::LoginSequence& m_sequence;
    Hooks m_hooks;
};

} // namespace korvane::app
