#pragma once

#include "accounts/activity_log.h"
#include "accounts/activity_views.h"

#include <QDialog>
#include <QList>
#include <QUrl>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace korvane::ui {

class LogsDialogHost;

// Opens a URL outside the program; false when nothing opened it.
using UrlOpener = std::function<bool(const QUrl&)>;

// The modeless activity log viewer: one view at a time (this run, today, or a saved day), copy,
// clear the session and open the log folder. The main window keeps one for the whole run; while it
// is visible the log hands it each new entry. GUI thread only.
class LogsDialog : public QDialog, public accounts::ActivityLogViewer {
    Q_OBJECT

public:
    // Themes itself, lists the views and shows this run's entries. `parent` is the main window.
    // `open_url` opens the log folder (the desktop's file manager unless a test gives another).
    LogsDialog(LogsDialogHost& host, QWidget* parent, UrlOpener open_url = {});

    // The style sheet, from the host's accent now.
    void apply_dialog_theme();
    // Lists the views again and keeps the selected one when it is still listed, else the session
    // view. Renders nothing.
    void reload_view_options();
    // Renders the selected view, sets the status line and scrolls to the newest entry.
    void refresh_logs();
    // A new entry was logged: shows the selected view as refresh_logs would, but adds the new
    // entries to what is shown instead of rendering everything again, so a selection survives.
    void append_log_html(const QString& entry_html) override;

    void copy_logs();
    void clear_logs();
    void open_logs_folder();

    [[nodiscard]] accounts::ActivityView selected_view() const;

    [[nodiscard]] QPushButton* btn_copy() const { return m_btnCopy; }
    [[nodiscard]] QPushButton* btn_open_folder() const { return m_btnOpenFolder; }
    [[nodiscard]] QPushButton* btn_clear() const { return m_btnClear; }
    [[nodiscard]] QComboBox* view_combo() const { return m_viewCombo; }
    [[nodiscard]] QTextEdit* log_output() const { return m_logOutput; }
    [[nodiscard]] QLabel* status_label() const { return m_statusLabel; }

private:
    void build_layout();
    void on_view_changed();
    void update_clear_button();
    void render(const accounts::ActivityView& view, QList<accounts::ActivityEntry> entries);
    // Appends to the document when `entries` is what is shown with some oldest entries gone and
    // some new ones added; false when it is not.
    bool extend_shown(const QList<accounts::ActivityEntry>& entries);
    void show_status(const accounts::ActivityView& view);
    void scroll_to_end();

    LogsDialogHost& m_host;
    UrlOpener m_openUrl;
    // The entries the document shows, one block each; empty while it shows the placeholder.
    QList<accounts::ActivityEntry> m_shown;

    QPushButton* m_btnCopy = nullptr;
    QPushButton* m_btnOpenFolder = nullptr;
    QPushButton* m_btnClear = nullptr;
    QComboBox* m_viewCombo = nullptr;
    QTextEdit* m_logOutput = nullptr;
    QLabel* m_statusLabel = nullptr;
};

} // namespace korvane::ui
