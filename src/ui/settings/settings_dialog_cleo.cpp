// The settings dialog's theme and its CLEO card.

#include "ui/settings/settings_dialog.h"

#include "integration/plain_message_box.h"
#include "ui/settings/dialog_host.h"
#include "ui/settings/dialog_palette.h"
#include "ui/settings/settings_dialog_theme.h"
#include "ui/settings/toggle_switch.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <string>
#include <vector>

namespace korvane::ui {

namespace {

constexpr int BADGE_FONT_SIZE_PX = 10;

// Converts the names to Qt strings and puts the separator between them only: two names give "a,
// b", one gives "a", and an empty list gives an empty string.
QString joined(const std::vector<std::string>& names, const QString& separator)
{
    QStringList list;
    for (const std::string& name : names)
        list.append(QString::fromStdString(name));
    return list.join(separator);
}

// All that the card displays for one status, worked out before any widget is touched, so a refresh
// cannot mix the texts of two states.
struct CardView {
    QString status_text;
    // Not owned: it must point to text that outlives the view, as the status_color constants do.
    const char* color;
    QString badge;
    QString install_text;
    bool install_enabled;
};

// Maps a status to the card's texts, colour and button without touching the dialog. The install
// button is enabled outright for an outdated or missing script, follows can_install when the
// script is ready, and is disabled in the other cases.
CardView card_view(const integration::CleoStatus& status)
{
    using integration::CleoState;
    const QString message = QString::fromStdString(status.message);
    const QString install = QStringLiteral("Install Korvane");
    switch (status.state) {
    case CleoState::ready:
    case CleoState::ready_unverified:
        // Both ready states look the same. Repairing is offered only if the service says that it
        // can install, so the button may be disabled although the badge reads READY.
        return {QStringLiteral("✓ ") + message, status_color::READY, QStringLiteral("READY"),
            QStringLiteral("Repair installation"), status.can_install};
    case CleoState::outdated:
        return {QStringLiteral("↻ ") + message, status_color::ATTENTION, QStringLiteral("UPDATE"),
            QStringLiteral("Update Korvane"), true};
    case CleoState::missing_script:
        return {QStringLiteral("⚠ ") + message, status_color::ATTENTION, QStringLiteral("NOT INSTALLED"), install, true};
    case CleoState::missing_requirements:
        // Lists the names instead of showing the service's message. With CLEO.asi and
        // SAMPFUNCS.asi absent, the line ends in "Missing: CLEO.asi, SAMPFUNCS.asi".
        return {QStringLiteral("⚠ CLEO Korvane is unavailable. Missing: ") + joined(status.missing, QStringLiteral(", ")),
            status_color::ATTENTION, QStringLiteral("SETUP"), install, false};
    case CleoState::bundle_missing:
        return {QStringLiteral("✕ ") + message, status_color::FAILURE, QStringLiteral("ERROR"), install, false};
    case CleoState::invalid_folder:
        // Leaves the switch for the neutral result below, which also catches a state that no case
        // names. A new state would therefore show as UNAVAILABLE with installing disabled.
        break;
    }
    return {message, status_color::NEUTRAL, QStringLiteral("UNAVAILABLE"), install, false};
}

} // namespace

// Derives the dialog's whole look from m_currentColor. The validity check comes first because the
// style sheet, the colour label and both switches must all get the same corrected colour.
void SettingsDialog::apply_dialog_theme()
{
    QColor accent(m_currentColor);
    if (!accent.isValid()) {
        // Corrected in the working copy too, so Save stores a colour the window can use.
        m_currentColor = QString::fromLatin1(SETTINGS_FALLBACK_ACCENT);
        accent = QColor(m_currentColor);
    }
    setStyleSheet(settings_dialog_style_sheet(derive_dialog_accent(accent, QString::fromLatin1(SETTINGS_DARK_TEXT))));
    m_colorValueLabel->setText(m_currentColor.toUpper());
    // The switches are handed the accent through their own setter, so a new colour has to be
    // passed to each of them as well.
    m_chkSleep->setAccentColor(m_currentColor);
    m_chkMinimize->setAccentColor(m_currentColor);
}

void SettingsDialog::set_cleo_badge(const QString& text, const QString& color)
{
    m_cleoBadge->setText(text);
    // The badge carries its own style sheet, which takes precedence over the dialog's and survives
    // when apply_dialog_theme replaces that one.
    m_cleoBadge->setStyleSheet(badge_style_sheet(QStringLiteral("QLabel#statusBadge"), QColor(color), BADGE_FONT_SIZE_PX));
}

// Asks the service anew each time and redraws the card from the answer. It must run after anything
// that changes the folder or its contents, since no status is kept between calls.
void SettingsDialog::refresh_cleo_status()
{
    const CardView view = card_view(m_services.cleo->status(m_selectedFolder));
    m_cleoStatusLabel->setText(view.status_text);
    m_cleoStatusLabel->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(view.color)));
    set_cleo_badge(view.badge, QString::fromLatin1(view.color));
    m_btnCleoInstall->setText(view.install_text);
    m_btnCleoInstall->setEnabled(view.install_enabled);
}

void SettingsDialog::install_or_repair_cleo()
{
    // Installs into the folder shown in the dialog, saved or not. The result is reported in a
    // modal box, so the code below it waits until the user closes the box.
    const integration::CleoInstallResult result = m_services.cleo->install(m_selectedFolder);
    const QString title = QStringLiteral("CLEO Korvane");
    QString text = QString::fromStdString(result.message);
    if (result.success) {
        // The backup path is optional; the paragraph is added only when the installer reports one.
        if (result.backup_path)
            text += QStringLiteral("\n\nPrevious script backup:\n") + QString::fromStdString(*result.backup_path);
        integration::show_plain_message(this, QMessageBox::Information, title, text);
        m_host.add_log(QStringLiteral("CLEO Korvane installed or repaired."), QStringLiteral("success"), QString(), true);
    } else {
        integration::show_plain_message(this, QMessageBox::Warning, title, text);
    }
    // Runs after a failure as well, so the card shows the folder's state after the attempt in
    // either case.
    refresh_cleo_status();
}

// Queries the status again instead of reusing the card's text, so files added since the last
// refresh are taken into account. The card itself is not updated here.
void SettingsDialog::show_cleo_requirements()
{
    const integration::CleoStatus status = m_services.cleo->status(m_selectedFolder);
    QStringList missing;
    for (const std::string& name : status.missing)
        missing.append(QStringLiteral("• ") + QString::fromStdString(name));
    // An empty list is shown as "• None", so the heading "Currently missing:" never stands without
    // an entry.
    const QString missingText = missing.isEmpty() ? QStringLiteral("• None") : missing.join(QLatin1Char('\n'));
    const QString text = QStringLiteral("Required in the selected GTA folder:\n"
                                        "• CLEO.asi\n"
                                        "• SAMPFUNCS.asi\n"
                                        "• CLEO\\IniFiles.cleo\n"
                                        "\n"
                                        "Currently missing:\n")
        + missingText;
    integration::show_plain_message(this, QMessageBox::Information, QStringLiteral("CLEO Korvane requirements"), text);
}

} // namespace korvane::ui
