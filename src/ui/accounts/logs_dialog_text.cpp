/*
 * Builds the viewer's texts from plain values and keeps no state. activity_status_text joins the
 * source name from view_source, the count and a fixed note. view_source uses the same
 * saved_day_text as the combo box items, so a day reads alike in both places.
 */
#include "ui/accounts/logs_dialog_text.h"

#include "integration/accent_colors.h"

#include <QColor>
#include <QDate>

namespace korvane::ui {

namespace {

QString view_source(const accounts::ActivityView& view)
{
    switch (view.mode) {
    case accounts::ActivityViewMode::Session:
        return QStringLiteral("Current session");
    case accounts::ActivityViewMode::Today:
        return QStringLiteral("Today · includes previous sessions");
    case accounts::ActivityViewMode::Day:
        break;
    }
    // Day leaves the switch for this line, where a missing date gets its own text; saved_day_text
    // would hand an empty string back unchanged.
    return view.date.isEmpty() ? QStringLiteral("No saved day selected") : saved_day_text(view.date);
}

} // namespace

QString saved_day_text(const QString& date)
{
    // Qt writes the month names of the C locale: English, like every other text of the viewer.
    const QDate day = QDate::fromString(date, accounts::LOG_DATE_FORMAT);
    return day.isValid() ? day.toString(QStringLiteral("dd MMMM yyyy")) : date;
}

QString activity_status_text(const accounts::ActivityView& view, qsizetype count)
{
    // One event in the session view starts the line with "Current session · 1 event"; counts such
    // as 0 and 2 take the plural s.
    return view_source(view) + QStringLiteral(" · ") + QString::number(count) + QStringLiteral(" event")
        + (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" · Detailed diagnostics are saved automatically");
}

QString logs_dialog_style_sheet(const QString& accent)
{
    const QString hover = integration::lighter_name(QColor(accent), 145);
    // %1 is the accent and %2 its lighter form; the two-argument arg fills both in one pass.
    // Hovered buttons turn their text dark, for contrast with that lighter fill.
    return QStringLiteral(
        "QDialog { background-color: #1b1d24; color: #f0f0f0; font-family: 'Segoe UI'; }"
        "QLabel { background: transparent; }"
        "QTextEdit { background-color: #111318; color: #e6e6e6; border: 1px solid #303540; border-radius: 9px;"
        " padding: 10px; font-family: Consolas, 'Courier New'; font-size: 12px; selection-background-color: %1; }"
        "QComboBox { background-color: #111318; color: #e6e6e6; border: 1px solid %1; border-radius: 7px;"
        " padding: 6px 10px; min-width: 220px; }"
        "QComboBox QAbstractItemView { background-color: #181b22; color: #e6e6e6; selection-background-color: %1; }"
        "QPushButton { background-color: transparent; color: #e6e6e6; border: 1px solid %1; border-radius: 7px;"
        " padding: 7px 13px; font-weight: 600; }"
        "QPushButton:hover { background-color: %2; color: #111318; }"
        "QPushButton:disabled { border-color: #444954; color: #676d78; }")
        .arg(accent, hover);
}

} // namespace korvane::ui
