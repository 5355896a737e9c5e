/*
 * Makes one button serve as both start and cancel control of the login sequence. Selection changes
 * set its text and style, while the sequence's progress sets the running and cancelling texts. A
 * click refreshes the list, lets pending events run, and then either cancels or queues accounts.
 * The button and table are held in QPointers, so each method checks that they still exist.
 */
#include "app/launch_button.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>

#include <cstdio>
#include <exception>

namespace korvane::app {

LaunchButton::LaunchButton(QPushButton& button, QTableWidget& table, login::LoginSequence& sequence, Hooks hooks)
    : m_button(&button), m_table(&table), m_sequence(sequence), m_hooks(std::move(hooks))
{
}

QString LaunchButton::green_style()
{
    // Has its own hover colours because setStyleSheet() replaces the button's whole sheet,
    // including the accent hover rule.
    return QStringLiteral(
        "QPushButton { background-color: #4CAF50; color: white; border: 2px solid #4CAF50; border-radius: 10px; "
        "padding: 10px 20px; font-weight: bold; font-size: 14px; }"
        "QPushButton:hover { background-color: #76FF03; border-color: #76FF03; color: black; }");
}

std::vector<int> LaunchButton::selected_rows() const
{
    std::vector<int> rows;
    // Without a table or selection model the result is empty, which callers treat as nothing
    // selected.
    if (!m_table || !m_table->selectionModel())
        return rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

void LaunchButton::update_launch_button_state()
{
    if (!m_button)
        return;
    const int selected = static_cast<int>(selected_rows().size());
    // While a sequence runs the button stays the cancel control.
    if (!m_sequence.is_running())
        m_button->setText(QString::fromStdString(login::launch_button_text(selected)));
    style_launch_button(selected);
}

void LaunchButton::style_launch_button(int selected_rows)
{
    // One selected row gives green; none, or two and more, give the highlighted style.
    if (m_button)
        m_button->setStyleSheet(selected_rows == 1 ? green_style() : m_hooks.highlighted_style());
}

void LaunchButton::launch_handler()
{
    try {
        // Decided by the state before the events below run: a click on "Cancel process" must not
        // start a new run when the sequence ends meanwhile, and a close must not start samp.exe.
        const bool running = m_sequence.is_running();
        m_hooks.refresh_account_list();
        QApplication::processEvents();
        // The events may also have deleted the button. The state check works both ways: if a
        // sequence started meanwhile, running is false but is_running() is true, and the click
        // does not cancel it.
        if (m_hooks.shutting_down() || m_sequence.is_running() != running || !m_button)
            return;
        if (running) {
            m_sequence.cancel();
            return;
        }
        // The selection is read here, after the refresh and the events, and not as it stood at the
        // moment of the click.
        login::LaunchQueue queue = login::build_launch_queue(m_hooks.accounts(), selected_rows());
        if (queue.empty()) {
            m_hooks.show_temp_message(QStringLiteral("Info"), QStringLiteral("There are no accounts to launch."), 3000);
            return;
        }
        m_sequence.launch_account_sequence(std::move(queue));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Launch failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Launch failed\n");
    }
}

void LaunchButton::show_running()
{
    if (!m_button)
        return;
    // The length is passed along, so the text needs no terminating null.
    m_button->setText(QString::fromUtf8(login::CANCEL_PROCESS_TEXT.data(), static_cast<qsizetype>(login::CANCEL_PROCESS_TEXT.size())));
    // Stays enabled because the next click is what cancels.
    m_button->setEnabled(true);
}

void LaunchButton::show_cancelling()
{
    if (!m_button)
        return;
    m_button->setText(QString::fromUtf8(login::CANCELLING_TEXT.data(), static_cast<qsizetype>(login::CANCELLING_TEXT.size())));
    // Blocks further clicks until show_running() or reset() enables the button;
    // update_launch_button_state() leaves this alone.
    m_button->setEnabled(false);
}

void LaunchButton::reset()
{
    if (m_table)
        m_table->clearSelection();
    // Brings back the launch text only if the sequence no longer reports running, so reset()
    // belongs after its end.
    update_launch_button_state();
    if (m_button)
        m_button->setEnabled(true);
}

} // namespace korvane::app
