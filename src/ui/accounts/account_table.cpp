#include "ui/accounts/account_table.h"

#include "ui/accounts/account_reorder.h"

#include <QDropEvent>
#include <QTimer>

namespace korvane::ui {

namespace {

constexpr char TOOLTIP_DIV[] = "<div style='font-family: Segoe UI, sans-serif; font-size: 10pt;'>";

QTableWidgetItem* header_item(const QString& text, const QString& tooltip = QString())
{
    auto* item = new QTableWidgetItem(text);
    if (!tooltip.isEmpty())
        item->setToolTip(tooltip);
    return item;
}

// Accepts a drop whose move the table has carried out itself (or that moves nothing), reporting no
// action. A drag that ends in a move makes the dragging view clear its selected cells, which after
// the rebuild hold the moved account. A copy is no way out: this table's drags offer a move only,
// and Qt turns an action the drag does not offer back into the move.
void accept_as_done(QDropEvent& event)
{
    event.setDropAction(Qt::IgnoreAction);
    event.accept();
}

} // namespace

AccountTable::AccountTable(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);

    setColumnCount(COLUMN_COUNT);
    const QStringList labels = header_labels();
    setHorizontalHeaderLabels(labels);
    setAlternatingRowColors(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setHorizontalHeaderItem(LOGIN_METHOD, header_item(labels[LOGIN_METHOD],
        QString::fromLatin1(TOOLTIP_DIV)
            + QStringLiteral("<b>Auto</b> uses CLEO when available and Timer otherwise.<br>"
                             "<b>CLEO</b> uses automatic login-dialog detection.<br>"
                             "<b>Timer</b> uses the saved delay or F9 calibration.")));
    setHorizontalHeaderItem(STATUS, header_item(labels[STATUS],
        QStringLiteral("Live status for the current login operation.")));
    init_resize_modes();
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);

    connect(this, &QTableWidget::itemChanged, this, [this] { defer_auto_resize(); });
}

QStringList AccountTable::header_labels()
{
    return {QStringLiteral("#"), QStringLiteral("👤 Nickname"), QStringLiteral("📂 GTA location"),
        QStringLiteral("⚙ Login method"), QStringLiteral("● Status"), QStringLiteral("📅 Last Connected")};
}

void AccountTable::apply_resize_modes()
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < COLUMN_COUNT; ++column)
        header->setSectionResizeMode(column, COLUMN_SIZING[static_cast<std::size_t>(column)].mode);
}

void AccountTable::init_resize_modes()
{
    apply_resize_modes();
    horizontalHeader()->setStretchLastSection(false);
}

void AccountTable::auto_resize_table()
{
    apply_resize_modes();
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        const ColumnSizing& sizing = COLUMN_SIZING[static_cast<std::size_t>(column)];
        // Qt sizes a ResizeToContents column by its contents whatever width is set, and each
        // width set makes it measure every row of those columns again: only a width that lasts is set.
        if (sizing.width > 0 && sizing.mode != QHeaderView::ResizeToContents)
            setColumnWidth(column, sizing.width);
    }
}

void AccountTable::dropEvent(QDropEvent* event)
{
    const int sourceRow = currentRow();
    const int targetRow = indexAt(event->position().toPoint()).row();
    if (!m_host || sourceRow < 0) {
        event->ignore();
        return;
    }
    const AccountDrop drop = move_dropped_account(m_host->accounts(), sourceRow, targetRow, rowCount());
    switch (drop.outcome) {
    case AccountDrop::Outcome::ignored:
        event->ignore();
        return;
    case AccountDrop::Outcome::same_row:
        accept_as_done(*event);
        return;
    case AccountDrop::Outcome::moved:
        m_host->save_config();
        m_host->refresh_account_list();
        selectRow(drop.row);
        accept_as_done(*event);
        return;
    }
}

void AccountTable::defer_auto_resize()
{
    if (m_deferredResizeScheduled)
        return;
    m_deferredResizeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // First, so that a change arriving from here on schedules a resize of its own.
        m_deferredResizeScheduled = false;
        if (!m_updatingTable)
            auto_resize_table();
    });
}

} // namespace korvane::ui
