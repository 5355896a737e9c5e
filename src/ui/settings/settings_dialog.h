/*
 * Declares a dialog that edits a private copy of some settings and talks to the rest of the
 * program through a host reference and a set of services. The build functions run once, from the
 * constructor, and create the controls that the accessors hand out. Slots for colour and folder
 * change the working copy and refresh what depends on it, and apply_changes is the step that
 * writes to the host. The CLEO slots work on the selected folder and do not wait for a save.
 */
#pragma once

#include "ui/settings/dialog_services.h"

#include <QDialog>
#include <QString>

class QBoxLayout;
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace korvane::ui {

class DelayLineEdit;
class DialogHost;
class ToggleSwitch;

// The modal settings dialog: automatic "/sleep", its delay, minimising, the accent colour and the
// default GTA folder, edited as a working copy that only "Save settings" writes into the host's
// configuration. The CLEO card and "Check updates" act at once.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // `host` is the main window, which is also `parent`; both outlive the dialog.
    SettingsDialog(DialogHost& host, QWidget* parent, DialogServices services);

    // The working values, which may differ from the host's configuration until apply_changes has
    // run.
    [[nodiscard]] const QString& selected_folder() const { return m_selectedFolder; }
    [[nodiscard]] const QString& current_color() const { return m_currentColor; }

    // The controls, for whoever drives the dialog as a user would.
    [[nodiscard]] ToggleSwitch* sleep_switch() const { return m_chkSleep; }
    [[nodiscard]] DelayLineEdit* sleep_delay_field() const { return m_sleepDelaySpin; }
    [[nodiscard]] ToggleSwitch* minimize_switch() const { return m_chkMinimize; }
    [[nodiscard]] QLabel* folder_label() const { return m_folderPath; }
    [[nodiscard]] QPushButton* folder_button() const { return m_btnFolder; }
    [[nodiscard]] QLabel* cleo_badge() const { return m_cleoBadge; }
    [[nodiscard]] QLabel* cleo_status_label() const { return m_cleoStatusLabel; }
    [[nodiscard]] QPushButton* cleo_install_button() const { return m_btnCleoInstall; }
    [[nodiscard]] QPushButton* cleo_requirements_button() const { return m_btnCleoRequirements; }
    [[nodiscard]] QPushButton* cleo_refresh_button() const { return m_btnCleoRefresh; }
    [[nodiscard]] QPushButton* color_swatch() const { return m_colorPreview; }
    [[nodiscard]] QLabel* color_value_label() const { return m_colorValueLabel; }
    [[nodiscard]] QPushButton* color_button() const { return m_btnColor; }
    [[nodiscard]] QPushButton* reset_color_button() const { return m_btnResetColor; }
    [[nodiscard]] QPushButton* check_update_button() const { return m_btnCheckUpdate; }
    [[nodiscard]] QPushButton* save_button() const;
    [[nodiscard]] QPushButton* cancel_button() const;

public Q_SLOTS:
    void select_color();
    void reset_color();
    void select_default_folder();
    void apply_changes();

    // The CLEO card.
    void refresh_cleo_status();
    void install_or_repair_cleo();
    void show_cleo_requirements();

private:
    // These helpers create parts without placing them; the caller must put each result into a
    // layout.
    [[nodiscard]] QLabel* section_title(const QString& text);
    [[nodiscard]] QFrame* card();
    [[nodiscard]] QFrame* separator();
    [[nodiscard]] QHBoxLayout* toggle_row(const QString& text, const QString& icon, ToggleSwitch* toggle);
    [[nodiscard]] QLabel* row_icon(const QString& icon);
    [[nodiscard]] QLabel* row_title(const QString& text);

    // Each builder appends its part to the end of `root`, so the order of calls in the constructor
    // is the order on screen.
    void build_general_card(QBoxLayout* root);
    void build_cleo_card(QBoxLayout* root);
    void build_appearance_card(QBoxLayout* root);
    void build_updates_card(QBoxLayout* root);
    void build_button_box(QBoxLayout* root);

    // Rebuilds all that depends on m_currentColor; call it after each change of that member.
    void apply_dialog_theme();
    void set_cleo_badge(const QString& text, const QString& color);

    DialogHost& m_host;
    // The colour, folder and CLEO services are used without a null check, the CLEO service already
    // during construction, so all three must be set.
    DialogServices m_services;
    // Empty means that no folder is chosen.
    QString m_selectedFolder;
    // A colour as text. It may be unparsable when first read from the configuration, but
    // apply_dialog_theme corrects it before the constructor ends.
    QString m_currentColor;

    // The pointers from here on are null until their builder has run. The widgets belong to their
    // Qt parents, so nothing here may delete them.
    ToggleSwitch* m_chkSleep = nullptr;
    DelayLineEdit* m_sleepDelaySpin = nullptr;
    ToggleSwitch* m_chkMinimize = nullptr;
    QLabel* m_folderPath = nullptr;
    QPushButton* m_btnFolder = nullptr;
    QLabel* m_cleoBadge = nullptr;
    QLabel* m_cleoStatusLabel = nullptr;
    QPushButton* m_btnCleoInstall = nullptr;
    QPushButton* m_btnCleoRequirements = nullptr;
    QPushButton* m_btnCleoRefresh = nullptr;
    QPushButton* m_colorPreview = nullptr;
    QLabel* m_colorValueLabel = nullptr;
    QPushButton* m_btnColor = nullptr;
    QPushButton* m_btnResetColor = nullptr;
    QPushButton* m_btnCheckUpdate = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace korvane::ui
