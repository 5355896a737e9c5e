/*
 * Shows one activity view at a time in a read-only text document and keeps that document in step
 * with the log. The combo box items carry the ActivityView they stand for, and selected_view reads
 * it back for rendering, copying and clearing. A full render replaces the document and m_shown
 * together, while a newly logged entry goes through extend_shown first, which edits just the ends
 * of the document. That depends on block n being entry n of m_shown, so the two must change
 * together.
 */
#include "ui/accounts/logs_dialog.h"

#include "ui/accounts/logs_dialog_host.h"
#include "ui/accounts/logs_dialog_text.h"

#include "integration/transient_message.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace korvane::ui {

using accounts::ActivityEntry;
using accounts::ActivityView;
using accounts::ActivityViewMode;

namespace {

constexpr int ERROR_MESSAGE_TIMEOUT_MS = 3500;

// How many of the oldest shown entries a new one may push out and still be added on its own;
// past that, rendering everything again costs about the same.
constexpr qsizetype MOST_DROPPED_ON_APPEND = 16;

QPushButton* make_button(const QString& text, const QString& tooltip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setToolTip(tooltip);
    return button;
}

} // namespace

LogsDialog::LogsDialog(LogsDialogHost& host, QWidget* parent, UrlOpener open_url)
    : QDialog(parent), m_host(host), m_openUrl(std::move(open_url))
{
    // An empty std::function throws when called, so the desktop opener takes its place before a
    // button can reach it.
    if (!m_openUrl)
        m_openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    setWindowTitle(QStringLiteral("Activity Logs"));
    resize(820, 520);
    setMinimumSize(660, 390);
    setModal(false);
    build_layout();

    connect(m_btnCopy, &QPushButton::clicked, this, &LogsDialog::copy_logs);
    connect(m_btnOpenFolder, &QPushButton::clicked, this, &LogsDialog::open_logs_folder);
    connect(m_btnClear, &QPushButton::clicked, this, &LogsDialog::clear_logs);
    connect(m_viewCombo, &QComboBox::currentIndexChanged, this, &LogsDialog::on_view_changed);

    apply_dialog_theme();
    // The combo box is filled with its signals blocked, so nothing is rendered until refresh_logs,
    // which reads the selection made here.
    reload_view_options();
    refresh_logs();
}

void LogsDialog::build_layout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Activity Logs"), this);
    QFont titleFont(QStringLiteral("Segoe UI"), 16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(QStringLiteral("Recent login activity and important application events."), this);
    subtitle->setStyleSheet(QStringLiteral("color: #9aa0aa; font-size: 12px;"));
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles);
    header->addStretch();
    m_btnCopy = make_button(QStringLiteral("Copy"), QStringLiteral("Copy the currently displayed logs"), this);
    m_btnOpenFolder = make_button(QStringLiteral("Diagnostics"),
        QStringLiteral("Open the folder containing detailed diagnostic logs"), this);
    m_btnClear =
        make_button(QStringLiteral("Clear session"), QStringLiteral("Clear only the current session view"), this);
    header->addWidget(m_btnCopy);
    header->addWidget(m_btnOpenFolder);
    header->addWidget(m_btnClear);
    layout->addLayout(header);

    auto* viewRow = new QHBoxLayout();
    viewRow->setSpacing(8);
    viewRow->addWidget(new QLabel(QStringLiteral("View:"), this));
    m_viewCombo = new QComboBox(this);
    m_viewCombo->setMinimumWidth(240);
    viewRow->addWidget(m_viewCombo);
    viewRow->addStretch();
    layout->addLayout(viewRow);

    m_logOutput = new QTextEdit(this);
    m_logOutput->setReadOnly(true);
    m_logOutput->setAcceptRichText(true);
    // Entries come and go all the time; an undo history would only grow.
    m_logOutput->setUndoRedoEnabled(false);
    // Qt removes blocks from the start once the document exceeds this count. Blocks and m_shown
    // stay paired as long as a view yields no more entries than the limit.
    m_logOutput->document()->setMaximumBlockCount(static_cast<int>(accounts::ACTIVITY_VIEW_LIMIT));
    m_logOutput->setPlaceholderText(QStringLiteral("No activity has been recorded yet."));
    layout->addWidget(m_logOutput, 1);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setStyleSheet(QStringLiteral("color: #8b9099; font-size: 11px;"));
    layout->addWidget(m_statusLabel);
}

void LogsDialog::apply_dialog_theme()
{
    setStyleSheet(logs_dialog_style_sheet(m_host.theme_color()));
}

// Finds the earlier selection by value, since its index shifts when days come or go. If the
// selection may have changed, refresh_logs has to follow.
void LogsDialog::reload_view_options()
{
    const std::optional<ActivityView> remembered =
        m_viewCombo->count() > 0 ? std::optional<ActivityView>(selected_view()) : std::nullopt;
    const accounts::ActivityLog& log = m_host.activity_log();
    {
        // clear() and the first addItem change the current index; unblocked, they would run
        // on_view_changed and render views nobody chose.
        const QSignalBlocker blocker(m_viewCombo);
        m_viewCombo->clear();
        m_viewCombo->addItem(QStringLiteral("Current session"), QVariant::fromValue(ActivityView{}));
        // The Today item keeps its day: after midnight it no longer matches, and the selection
        // falls back to the session view instead of silently showing another day.
        m_viewCombo->addItem(QStringLiteral("Today"),
            QVariant::fromValue(ActivityView{ActivityViewMode::Today, log.today().toString(accounts::LOG_DATE_FORMAT)}));
        for (const QString& date : log.list_activity_dates()) {
            m_viewCombo->addItem(QStringLiteral("Previous · ") + saved_day_text(date),
                QVariant::fromValue(ActivityView{ActivityViewMode::Day, date}));
        }
        // The first item added to an empty combo box becomes current, so when no item matches, the
        // session view stays selected.
        if (remembered) {
            for (int index = 0; index < m_viewCombo->count(); ++index) {
                const QVariant itemData = m_viewCombo->itemData(index);
                if (itemData.metaType() == QMetaType::fromType<ActivityView>() && itemData.value<ActivityView>() == *remembered) {
                    m_viewCombo->setCurrentIndex(index);
                    break;
                }
            }
        }
    }
    update_clear_button();
}

void LogsDialog::refresh_logs()
{
    const ActivityView view = selected_view();
    render(view, m_host.activity_log().get_activity_entries(view));
}

void LogsDialog::append_log_html(const QString& /*entry_html*/)
{
    // The selected view is read again: the new entry shows only where that view holds it (a
    // repeated line in the Today view, say, does not).
    const ActivityView view = selected_view();
    QList<ActivityEntry> entries = m_host.activity_log().get_activity_entries(view);
    // extend_shown leaves the document and m_shown untouched when it returns false, so the entries
    // can still be moved into a full render.
    if (!extend_shown(entries)) {
        render(view, std::move(entries));
        return;
    }
    show_status(view);
    scroll_to_end();
}

void LogsDialog::copy_logs()
{
    const QList<ActivityEntry> entries = m_host.activity_log().get_activity_entries(selected_view());
    QGuiApplication::clipboard()->setText(accounts::entries_to_plain_text(entries));
    m_statusLabel->setText(QStringLiteral("Displayed logs copied to clipboard."));
}

void LogsDialog::clear_logs()
{
    // The method is public, so the disabled button alone does not keep it from running for Today
    // or a saved day.
    if (selected_view().mode != ActivityViewMode::Session)
        return;
    m_host.activity_log().clear_logs();
    refresh_logs();
}

void LogsDialog::open_logs_folder()
{
    const QString folder = m_host.activity_log().logs_dir();
    QString failure;
    if (!QDir().mkpath(folder))
        failure = QStringLiteral("The folder could not be created.");
    else if (!m_openUrl(QUrl::fromLocalFile(folder)))
        // The desktop gives no reason when nothing opens the folder.
        failure = QStringLiteral("No program could show the folder.");
    if (!failure.isEmpty()) {
        integration::show_temp_message(this, QStringLiteral("Error"),
            QStringLiteral("Could not open the logs folder:\n") + failure, ERROR_MESSAGE_TIMEOUT_MS);
    }
}

ActivityView LogsDialog::selected_view() const
{
    // An empty combo box gives an invalid QVariant, which fails the type check and yields the
    // default view, the same value as the "Current session" item.
    const QVariant itemData = m_viewCombo->currentData();
    if (itemData.metaType() == QMetaType::fromType<ActivityView>())
        return itemData.value<ActivityView>();
    return {};
}

void LogsDialog::on_view_changed()
{
    update_clear_button();
    refresh_logs();
}

void LogsDialog::update_clear_button()
{
    m_btnClear->setEnabled(selected_view().mode == ActivityViewMode::Session);
}

void LogsDialog::render(const ActivityView& view, QList<ActivityEntry> entries)
{
    // The HTML is built before the entries are moved into m_shown, and show_status counts m_shown,
    // so the order matters. Replacing the document also drops the user's selection.
    m_logOutput->setHtml(accounts::entries_to_html(entries));
    m_shown = std::move(entries);
    show_status(view);
    scroll_to_end();
}

// Looks for an overlap: m_shown without its `dropped` oldest entries must equal the start of
// `entries`. With A B C D shown and B C D E coming in, dropped 0 fails on A against B, and dropped
// 1 matches with kept 3, so the first block goes and E is added at the end. The smallest matching
// skip wins.
bool LogsDialog::extend_shown(const QList<ActivityEntry>& entries)
{
    // At least one shown entry has to survive: 40 shown entries allow 0 to 16 dropped, 3 allow 0
    // to 2. With nothing shown the limit is -1 and the caller renders in full; inserting here
    // would leave the empty document's first block in front.
    const qsizetype mostDropped = std::min(MOST_DROPPED_ON_APPEND, m_shown.size() - 1);
    for (qsizetype dropped = 0; dropped <= mostDropped; ++dropped) {
        const qsizetype kept = m_shown.size() - dropped;
        // The size test comes first because std::equal reads `kept` entries from `entries` without
        // knowing where the list ends.
        if (kept > entries.size() || !std::equal(m_shown.cbegin() + dropped, m_shown.cend(), entries.cbegin()))
            continue;

        QTextCursor cursor(m_logOutput->document());
        cursor.beginEditBlock();
        if (dropped > 0) {
            cursor.movePosition(QTextCursor::Start);
            // Selecting up to the start of block `dropped` takes the block separators along, so no
            // empty block remains at the top.
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(dropped));
            cursor.removeSelectedText();
        }
        cursor.movePosition(QTextCursor::End);
        for (qsizetype index = kept; index < entries.size(); ++index) {
            // The new block comes first, so that the entry starts on its own instead of joining
            // the last one.
            cursor.insertBlock();
            cursor.insertHtml(entries.at(index).html);
        }
        cursor.endEditBlock();
        m_shown = entries;
        return true;
    }
    return false;
}

void LogsDialog::show_status(const ActivityView& view)
{
    m_statusLabel->setText(activity_status_text(view, m_shown.size()));
}

void LogsDialog::scroll_to_end()
{
    QScrollBar* const bar = m_logOutput->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace korvane::ui
