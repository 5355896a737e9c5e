/*
 * Builds the settings dialog and carries its values to the main window when the user saves. The
 * constructor copies the folder and accent from the host's configuration into m_selectedFolder and
 * m_currentColor, then builds the cards, whose widgets hold the remaining values. The pickers
 * change those two copies and what the dialog shows, so Cancel has nothing to undo in the
 * configuration. Save runs apply_changes, which writes the values into the configuration, stores
 * it, re-styles the window and closes the dialog. The card builders must run before the theme, the
 * CLEO status and the starting size are worked out.
 */
#include "ui/settings/settings_dialog.h"

#include "ui/settings/delay_line_edit.h"
#include "ui/settings/dialog_host.h"
#include "ui/settings/dialog_size.h"
#include "ui/settings/settings_dialog_theme.h"
#include "ui/settings/toggle_switch.h"

#include "integration/plain_tooltip.h"
#include "integration/transient_message.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvane::ui {

namespace {

// Long enough to read why a picked folder was refused: 4500 ms is four and a half seconds.
constexpr int INVALID_FOLDER_MESSAGE_MS = 4500;
constexpr int BUTTON_HEIGHT = 34;
constexpr int FOOTER_BUTTON_HEIGHT = 36;
constexpr int ROW_ICON_WIDTH = 22;

// The button starts without a parent, so the caller must put it in a layout, which hands it to the
// widget the layout belongs to. The object name is what a #name selector in a style sheet matches,
// so renaming one here can lose its styling.
QPushButton* push_button(const QString& text, const QString& object_name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(object_name);
    return button;
}

} // namespace

// The two copies are set in the initialiser list because the builders read them: the switches and
// the colour label take m_currentColor, the path label m_selectedFolder. The host is used by
// reference and must outlive the dialog.
SettingsDialog::SettingsDialog(DialogHost& host, QWidget* parent, DialogServices services)
    : QDialog(parent)
    , m_host(host)
    , m_services(services)
    , m_selectedFolder(host.config().samp_path)
    , m_currentColor(host.config().theme_color)
{
    setWindowTitle(QStringLiteral("⚙ Settings"));
    // The user may shrink the dialog to this size, a little below the 620 by 620 it starts with at
    // the least.
    setMinimumSize(580, 590);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->setSpacing(9);
    root->addWidget(section_title(QStringLiteral("GENERAL")));
    build_general_card(root);
    root->addWidget(section_title(QStringLiteral("CLEO KORVANE")));
    build_cleo_card(root);
    root->addWidget(section_title(QStringLiteral("APPEARANCE")));
    build_appearance_card(root);
    root->addWidget(section_title(QStringLiteral("UPDATES")));
    build_updates_card(root);
    // Takes up the spare height of a taller dialog, so the cards stay together at the top and the
    // buttons at the bottom.
    root->addStretch(1);
    QFrame* footerLine = separator();
    footerLine->setContentsMargins(0, 2, 0, 0);
    root->addWidget(footerLine);
    build_button_box(root);

    // These three need the widgets built above, and their order counts. The size comes last
    // because it is measured from the style sheet and texts in place at that moment: a layout that
    // asks for 660 by 600 starts at 660 by 620, before any extra height for wrapped text.
    apply_dialog_theme();
    refresh_cleo_status();
    start_at_designed_size(*this, QSize(620, 620));
}

// Looks the button up in m_buttons, so it may be called only once build_button_box has created the
// box. It is the standard Ok button, under the label "Save settings".
QPushButton* SettingsDialog::save_button() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QPushButton* SettingsDialog::cancel_button() const
{
    return m_buttons->button(QDialogButtonBox::Cancel);
}

QLabel* SettingsDialog::section_title(const QString& text)
{
    auto* title = new QLabel(text);
    title->setObjectName(QStringLiteral("sectionTitle"));
    return title;
}

// The Maximum policy keeps a card from growing taller than its content asks for; extra height goes
// to the stretch below the cards instead.
QFrame* SettingsDialog::card()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("settingsCard"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return frame;
}

QFrame* SettingsDialog::separator()
{
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("settingsSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

// The fixed width makes the row titles start at the same place, however wide each symbol is drawn.
QLabel* SettingsDialog::row_icon(const QString& icon)
{
    auto* label = new QLabel(icon);
    label->setObjectName(QStringLiteral("rowIcon"));
    label->setFixedWidth(ROW_ICON_WIDTH);
    return label;
}

QLabel* SettingsDialog::row_title(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("rowTitle"));
    return label;
}

// The row comes back without a parent. Its widgets move into the card when the caller adds the row
// to the card's layout, so a row that is not added would leave its labels and itself without an
// owner.
QHBoxLayout* SettingsDialog::toggle_row(const QString& text, const QString& icon, ToggleSwitch* toggle)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 7, 0, 7);
    row->setSpacing(10);
    row->addWidget(row_icon(icon));
    row->addWidget(row_title(text));
    row->addStretch();
    row->addWidget(toggle);
    return row;
}

// The switches and the delay start from the configuration itself, while the folder is shown from
// m_selectedFolder, the copy that select_default_folder replaces and apply_changes writes back.
void SettingsDialog::build_general_card(QBoxLayout* root)
{
    const accounts::Config& config = m_host.config();
    QFrame* general = card();
    auto* layout = new QVBoxLayout(general);
    layout->setContentsMargins(15, 8, 15, 8);
    layout->setSpacing(0);

    m_chkSleep = new ToggleSwitch(config.auto_sleep, m_currentColor, this);
    m_chkSleep->setToolTip(QStringLiteral("Run /sleep automatically after the account logs in."));
    layout->addLayout(toggle_row(QStringLiteral("Run /sleep after login"), QStringLiteral("💤"), m_chkSleep));
    layout->addWidget(separator());

    auto* delayRow = new QHBoxLayout;
    delayRow->setContentsMargins(0, 7, 0, 7);
    delayRow->setSpacing(10);
    delayRow->addWidget(row_icon(QStringLiteral("⏱")));
    delayRow->addWidget(row_title(QStringLiteral("Sleep delay (seconds)")));
    delayRow->addStretch();
    m_sleepDelaySpin = new DelayLineEdit(config.sleep_delay, this);
    m_sleepDelaySpin->setObjectName(QStringLiteral("delaySpin"));
    m_sleepDelaySpin->setToolTip(
        QStringLiteral("Delay in seconds before /sleep. Click the field and type any value from 1 to 30."));
    // The first state is set by hand because toggled is emitted only when the switch changes. A
    // disabled field keeps its number, and Save stores it even with the switch off.
    m_sleepDelaySpin->setEnabled(m_chkSleep->isChecked());
    connect(m_chkSleep, &QCheckBox::toggled, m_sleepDelaySpin, &QWidget::setEnabled);
    delayRow->addWidget(m_sleepDelaySpin);
    layout->addLayout(delayRow);
    layout->addWidget(separator());

    m_chkMinimize = new ToggleSwitch(config.minimize_after_login, m_currentColor, this);
    m_chkMinimize->setToolTip(QStringLiteral("Minimize the GTA window after the login sequence finishes."));
    layout->addLayout(toggle_row(QStringLiteral("Minimize game after login"), QStringLiteral("▁"), m_chkMinimize));
    layout->addWidget(separator());

    auto* folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(0, 7, 0, 7);
    folderRow->setSpacing(10);
    folderRow->addWidget(row_icon(QStringLiteral("📂")));
    QLabel* folderTitle = row_title(QStringLiteral("GTA folder"));
    folderTitle->setMinimumWidth(95);
    folderRow->addWidget(folderTitle);
    // "Not selected" exists only in the label. m_selectedFolder stays empty, and that is what
    // apply_changes tests, so the placeholder cannot end up in the configuration as a path.
    const bool noFolder = m_selectedFolder.isEmpty();
    m_folderPath = new QLabel(noFolder ? QStringLiteral("Not selected") : m_selectedFolder);
    m_folderPath->setObjectName(QStringLiteral("pathValue"));
    // A folder name is the user's text, never markup.
    m_folderPath->setTextFormat(Qt::PlainText);
    m_folderPath->setMinimumWidth(0);
    // A minimum of 0 alone leaves the label's own minimum, its whole text; ignoring its width lets
    // a long path show cut in the free width instead of widening the dialog.
    m_folderPath->setSizePolicy(QSizePolicy::Ignored, m_folderPath->sizePolicy().verticalPolicy());
    // The label may show a long path cut, so the tooltip carries the whole of it. Qt guesses
    // whether a tooltip is rich text, hence plain_tooltip for a name the user chose.
    m_folderPath->setToolTip(noFolder ? QStringLiteral("No GTA folder selected") : integration::plain_tooltip(m_selectedFolder));
    // The stretch of 1 gives the label the free width of the row. It needs this because its own
    // width is ignored by the layout.
    folderRow->addWidget(m_folderPath, 1);
    m_btnFolder = push_button(QStringLiteral("Browse…"), QStringLiteral("secondaryButton"));
    m_btnFolder->setFixedSize(106, BUTTON_HEIGHT);
    connect(m_btnFolder, &QPushButton::clicked, this, &SettingsDialog::select_default_folder);
    folderRow->addWidget(m_btnFolder);
    layout->addLayout(folderRow);

    root->addWidget(general);
}

void SettingsDialog::build_cleo_card(QBoxLayout* root)
{
    QFrame* cleo = card();
    auto* layout = new QVBoxLayout(cleo);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->setSpacing(9);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("⚡  CLEO Korvane"));
    title->setObjectName(QStringLiteral("cardTitle"));
    header->addWidget(title);
    header->addStretch();
    // A placeholder for the time until the constructor calls refresh_cleo_status, once the cards
    // exist.
    m_cleoBadge = new QLabel(QStringLiteral("CHECKING"));
    m_cleoBadge->setObjectName(QStringLiteral("statusBadge"));
    m_cleoBadge->setMinimumWidth(92);
    m_cleoBadge->setFixedHeight(24);
    m_cleoBadge->setAlignment(Qt::AlignCenter);
    header->addWidget(m_cleoBadge);
    layout->addLayout(header);

    m_cleoStatusLabel = new QLabel;
    m_cleoStatusLabel->setObjectName(QStringLiteral("cleoStatus"));
    // Wrapping makes the label's height depend on its width, and through the layouts the dialog's
    // too. This is the case in which start_at_designed_size asks for the height at the final
    // width.
    m_cleoStatusLabel->setWordWrap(true);
    layout->addWidget(m_cleoStatusLabel);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_btnCleoInstall = push_button(QStringLiteral("Install / Repair"), QStringLiteral("secondaryButton"));
    m_btnCleoInstall->setFixedHeight(BUTTON_HEIGHT);
    m_btnCleoRequirements = push_button(QStringLiteral("View requirements"), QStringLiteral("secondaryButton"));
    m_btnCleoRequirements->setFixedHeight(BUTTON_HEIGHT);
    m_btnCleoRefresh = push_button(QStringLiteral("↻"), QStringLiteral("iconButton"));
    m_btnCleoRefresh->setFixedSize(38, BUTTON_HEIGHT);
    m_btnCleoRefresh->setToolTip(QStringLiteral("Refresh CLEO Korvane status"));
    connect(m_btnCleoInstall, &QPushButton::clicked, this, &SettingsDialog::install_or_repair_cleo);
    connect(m_btnCleoRequirements, &QPushButton::clicked, this, &SettingsDialog::show_cleo_requirements);
    connect(m_btnCleoRefresh, &QPushButton::clicked, this, &SettingsDialog::refresh_cleo_status);
    buttons->addWidget(m_btnCleoInstall);
    buttons->addWidget(m_btnCleoRequirements);
    buttons->addStretch();
    buttons->addWidget(m_btnCleoRefresh);
    layout->addLayout(buttons);

    root->addWidget(cleo);
}

void SettingsDialog::build_appearance_card(QBoxLayout* root)
{
    QFrame* appearance = card();
    auto* layout = new QHBoxLayout(appearance);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(10);
    layout->addWidget(row_title(QStringLiteral("Accent color")));
    layout->addSpacing(8);
    m_colorPreview = push_button(QString(), QStringLiteral("colorSwatch"));
    m_colorPreview->setFixedSize(26, 26);
    m_colorPreview->setToolTip(QStringLiteral("Choose accent color"));
    layout->addWidget(m_colorPreview);
    // Upper case is for display only; m_currentColor keeps its own spelling, and that is what gets
    // saved.
    m_colorValueLabel = new QLabel(m_currentColor.toUpper());
    m_colorValueLabel->setObjectName(QStringLiteral("mutedValue"));
    layout->addWidget(m_colorValueLabel);
    layout->addStretch();
    m_btnColor = push_button(QStringLiteral("Change"), QStringLiteral("secondaryButton"));
    m_btnColor->setFixedSize(94, BUTTON_HEIGHT);
    layout->addWidget(m_btnColor);
    m_btnResetColor = push_button(QStringLiteral("Reset"), QStringLiteral("ghostButton"));
    m_btnResetColor->setFixedSize(78, BUTTON_HEIGHT);
    layout->addWidget(m_btnResetColor);
    // The swatch and the Change button open the same picker.
    connect(m_colorPreview, &QPushButton::clicked, this, &SettingsDialog::select_color);
    connect(m_btnColor, &QPushButton::clicked, this, &SettingsDialog::select_color);
    connect(m_btnResetColor, &QPushButton::clicked, this, &SettingsDialog::reset_color);
    root->addWidget(appearance);
}

void SettingsDialog::build_updates_card(QBoxLayout* root)
{
    QFrame* updates = card();
    auto* layout = new QHBoxLayout(updates);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->setSpacing(10);
    layout->addWidget(row_title(QStringLiteral("Check for a newer application version")));
    layout->addStretch();
    m_btnCheckUpdate = push_button(QStringLiteral("Check updates"), QStringLiteral("secondaryButton"));
    m_btnCheckUpdate->setFixedSize(132, BUTTON_HEIGHT);
    // Goes straight to the window and does not wait for Save. With the dialog as context, the
    // connection ends when the dialog is destroyed.
    connect(m_btnCheckUpdate, &QPushButton::clicked, this, [this] { m_host.check_update(); });
    layout->addWidget(m_btnCheckUpdate);
    root->addWidget(updates);
}

void SettingsDialog::build_button_box(QBoxLayout* root)
{
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Ok leads to apply_changes rather than to accept, so the dialog closes only after the values
    // have been handed over; apply_changes calls accept itself. Cancel goes directly to reject and
    // drops the copies.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::apply_changes);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box must already be in m_buttons here, since save_button and cancel_button ask it for
    // the buttons. The new texts do not change the buttons' roles, so accepted and rejected still
    // fire as before.
    QPushButton* save = save_button();
    save->setText(QStringLiteral("Save settings"));
    save->setObjectName(QStringLiteral("primaryButton"));
    save->setFixedHeight(FOOTER_BUTTON_HEIGHT);
    QPushButton* cancel = cancel_button();
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("ghostButton"));
    cancel->setFixedHeight(FOOTER_BUTTON_HEIGHT);
    root->addWidget(m_buttons);
}

void SettingsDialog::select_color()
{
    const std::optional<QColor> chosen = m_services.colors->pick_color(this, QColor(m_currentColor));
    // A cancelled picker and an invalid colour both leave the current accent alone.
    if (!chosen || !chosen->isValid())
        return;
    // name() gives "#rrggbb" in lower case and without alpha: red 255, green 91, blue 0 becomes
    // "#ff5b00". The dialog is re-styled at once as a preview, while the window keeps its accent
    // until Save.
    m_currentColor = chosen->name();
    apply_dialog_theme();
}

// Like a picked colour, the default accent is a preview until Save, and Cancel leaves the
// configured one in place.
void SettingsDialog::reset_color()
{
    m_currentColor = QString::fromLatin1(SETTINGS_FALLBACK_ACCENT);
    apply_dialog_theme();
}

// The folder is checked before anything is replaced, so a cancelled picker or a refused folder
// leaves the earlier choice, its label and its tooltip intact.
void SettingsDialog::select_default_folder()
{
    const QString folder = m_services.folders->pick_folder(this, QStringLiteral("Select default GTA folder"));
    if (folder.isEmpty())
        return;
    const integration::CleoStatus status = m_services.cleo->status(folder);
    // Only invalid_folder is refused. Any other CLEO state is accepted, so a folder can be chosen
    // first and have its installation dealt with from the CLEO card afterwards.
    if (status.state == integration::CleoState::invalid_folder) {
        integration::show_temp_message(this, QStringLiteral("Invalid folder"), QString::fromStdString(status.message),
            INVALID_FOLDER_MESSAGE_MS);
        return;
    }
    // The copy, the label and the tooltip change together, before the status is refreshed, so that
    // the dialog does not show one folder and save another.
    m_selectedFolder = folder;
    m_folderPath->setText(folder);
    m_folderPath->setToolTip(integration::plain_tooltip(folder));
    refresh_cleo_status();
}

void SettingsDialog::apply_changes()
{
    // A reference to the window's one configuration, so the assignments below take effect at once,
    // before save_config writes them.
    accounts::Config& config = m_host.config();
    config.auto_sleep = m_chkSleep->isChecked();
    // value() corrects the text before reading it, even if the field still has the focus: "45" is
    // stored as 30, "0" as 1 and "abc" as 5.
    config.sleep_delay = m_sleepDelaySpin->value();
    config.minimize_after_login = m_chkMinimize->isChecked();
    config.theme_color = m_currentColor;
    // With no folder chosen, the path in the configuration is left as it is rather than
    // overwritten with an empty one.
    if (!m_selectedFolder.isEmpty())
        config.samp_path = m_selectedFolder;
    // A failed save reports itself; the new values stay in effect for this run all the same.
    const bool saved = m_host.save_config();
    // The colour must be set before apply_theme, which styles the window from it; the other way
    // round the window would be drawn in the old accent.
    m_host.set_theme_color(m_currentColor);
    m_host.apply_theme();
    // The result of the save decides only the wording and level of the log entry; the theme has
    // been applied either way.
    if (saved)
        m_host.add_log(QStringLiteral("Settings updated."), QStringLiteral("info"), QString(), true);
    else
        m_host.add_log(QStringLiteral("Settings updated for this run only: they could not be saved."),
            QStringLiteral("warning"), QString(), true);
    // Closes the dialog as accepted after a failed save too, since the values are already in use.
    accept();
}

} // namespace korvane::ui
