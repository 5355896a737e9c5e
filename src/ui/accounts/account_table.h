#pragma once

#include "accounts/account_record.h"

#include <QHeaderView>
#include <QTableWidget>

#include <array>

namespace korvane::ui {

// What a drop on the table changes and calls on the main window.
class AccountTableHost {
public:
    virtual ~AccountTableHost() = default;
    [[nodiscard]] virtual accounts::AccountList& accounts() = 0;
    virtual bool save_config() = 0;
    virtual void refresh_account_list() = 0;

protected:
    AccountTableHost() = default;
    AccountTableHost(const AccountTableHost&) = default;
    AccountTableHost& operator=(const AccountTableHost&) = default;
};

// The main window's six-column account table: row selection, internal-move drag and drop, the
// column headers and their sizing scheme.
class AccountTable : public QTableWidget {
    Q_OBJECT

public:
    enum Column : int { NUMBER = 0, NICKNAME, FOLDER, LOGIN_METHOD, STATUS, LAST_CONNECTED, COLUMN_COUNT };

    struct ColumnSizing {
        QHeaderView::ResizeMode mode;
        // The width auto_resize_table sets, 0 for none. Only an Interactive column keeps it.
        int width;
    };
    static constexpr std::array<ColumnSizing, COLUMN_COUNT> COLUMN_SIZING{{
        {QHeaderView::ResizeToContents, 44},
        {QHeaderView::Interactive, 185},
        {QHeaderView::Stretch, 0},
        {QHeaderView::ResizeToContents, 190},
        {QHeaderView::ResizeToContents, 155},
        {QHeaderView::ResizeToContents, 165},
    }};

    explicit AccountTable(QWidget* parent);

    [[nodiscard]] static QStringList header_labels();

    // Sets the resize modes once and turns the last section's stretching off.
    void init_resize_modes();
    // Sets the resize modes again and the widths of every column but the stretching one, so the
    // nickname column goes back to its width after the user dragged it.
    void auto_resize_table();
    // At most one auto_resize_table in a later pass of the event loop, however many changes
    // arrive before it; none while the rows are being rebuilt.
    void defer_auto_resize();
    [[nodiscard]] bool deferred_resize_scheduled() const { return m_deferredResizeScheduled; }

    // True while the rows are rebuilt from the account list; edits and resizes wait meanwhile.
    [[nodiscard]] bool updating_table() const { return m_updatingTable; }
    void set_updating_table(bool updating) { m_updatingTable = updating; }

    // Where a drop moves the dragged account; drops are ignored until it is set.
    void set_host(AccountTableHost* host) { m_host = host; }

protected:
    // Moves the current row's account in the stored list, saves and has the rows rebuilt; the
    // toolkit never moves rows or items itself. An accepted drop reports no action, so the drag
    // that brought it leaves the rebuilt cells alone.
    void dropEvent(QDropEvent* event) override;

private:
    void apply_resize_modes();

    AccountTableHost* m_host = nullptr;

    bool m_updatingTable = false;
    bool m_deferredResizeScheduled = false;
};

} // namespace korvane::ui
