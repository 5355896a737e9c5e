/*
 * Builds the dialog and keeps two things in step: the chosen folder and the CLEO status last read
 * for it. A folder enters as the constructor's default or through the folder button, and an
 * inspection then redraws the status line and its action button and may lead to the install offer.
 * Every install attempt ends in another inspection, this time without the offer, so the two cannot
 * call each other in circles. Accepting does not rely on the kept status but reads a new one.
 */
#include "ui/accounts/add_account_dialog.h"

#include "accounts/account_prompts.h"
#include "integration/cleo_service.h"
#include "integration/white_space_text.h"
#include "ui/accounts/account_dialog_host.h"
#include "ui/accounts/cleo_offer.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace korvane::ui {

using integration::CleoState;

namespace {

constexpr int INVALID_FOLDER_TOAST_MS = 4500;
constexpr int ERROR_TOAST_MS = 3000;

// The prefix goes before each name and the separator between them: A and B with prefix "• " and a
// line break give "• A" and "• B" on two lines. An empty list gives an empty text.
QString joined_missing(const integration::CleoStatus& status, const QString& separator, const QString& prefix = QString())
{
    QStringList names;
    for (const std::string& name : status.missing)
        names.append(prefix + QString::fromStdString(name));
    return names.join(separator);
}

QLabel* heading(const QString& text, int point_size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Arial"), point_size, QFont::Bold));
    return label;
}

// What one status looks like in the dialog. The colour goes into a style sheet unchanged, so it
// must be valid there.
struct StatusLine {
    QString text;
    QString colour;
    QString action; // empty: no action button
};

// Turns a status into its line. Both ready states look the same to the user. There is no default
// case: an invalid folder, or a state added later without a case, reaches the last return and
// shows the status's own message in red without a button.
StatusLine status_line_of(const integration::CleoStatus& status)
{
    const QString green = QStringLiteral("#98c379");
    const QString yellow = QStringLiteral("#e5c07b");
    const QString red = QStringLiteral("#e06c75");
    switch (status.state) {
    case CleoState::ready:
    case CleoState::ready_unverified:
        return {QStringLiteral("✓ CLEO Korvane ready"), green, {}};
    case CleoState::outdated:
        return {QStringLiteral("↻ A different CLEO Korvane script is installed"), yellow, QStringLiteral("Update")};
    case CleoState::missing_script:
        return {QStringLiteral("⚠ CLEO Korvane is not installed. Timer login will be used instead."), yellow,
            QStringLiteral("Install Korvane")};
    case CleoState::missing_requirements:
        return {QStringLiteral("⚠ CLEO Korvane is unavailable. Missing: ") + joined_missing(status, QStringLiteral(", ")),
            yellow, QStringLiteral("View requirements")};
    case CleoState::bundle_missing:
        return {QStringLiteral("⚠ CLEO Korvane is unavailable for this installation. Timer login will be used instead."),
            red, {}};
    case CleoState::invalid_folder:
        break;
    }
    return {QString::fromStdString(status.message), red, {}};
}

QString status_style(const QString& colour)
{
    return QStringLiteral("color: %1; font-size: 12px;").arg(colour);
}

} // namespace

AddAccountDialog::AddAccountDialog(QWidget* parent, AccountDialogHost& host, const QString& default_folder,
    const QString& theme_color)
    : QDialog(parent), m_host(host), m_themeColor(theme_color), m_selectedFolder(default_folder)
{
    setWindowTitle(QStringLiteral("Add account"));
    resize(520, 360);
    setStyleSheet(QStringLiteral("background-color: #282c34; color: white;"));
    build_ui();

    // Runs from the event loop once the constructor has returned, because the inspection may open
    // a question box on this dialog. With `this` as context, the call is dropped if the dialog is
    // destroyed first.
    if (!m_selectedFolder.isEmpty())
        QTimer::singleShot(0, this, [this] { inspect_cleo_support(true); });
}

// Creates the widgets first, then connects and styles them, since both later steps use the member
// pointers. The widgets belong to the dialog; the inner rows are made without a parent and pass to
// the outer layout when they are added.
void AddAccountDialog::build_ui()
{
    auto* layout = new QVBoxLayout(this);
    const QString accent_text = QStringLiteral("color: %1;").arg(m_themeColor);
    const QString field_style = QStringLiteral("padding: 6px; border-radius: 6px; background: #3e4451; color: white;");

    QLabel* nickname_label = heading(QStringLiteral("👤 Nickname"), 12, this);
    nickname_label->setStyleSheet(accent_text);
    layout->addWidget(nickname_label);
    m_nicknameInput = new QLineEdit(this);
    m_nicknameInput->setPlaceholderText(QStringLiteral("Example: Ion_Popescu"));
    m_nicknameInput->setStyleSheet(field_style);
    layout->addWidget(m_nicknameInput);

    QLabel* pass_label = heading(QStringLiteral("🔑 Password"), 12, this);
    pass_label->setStyleSheet(accent_text);
    layout->addWidget(pass_label);
    auto* pass_layout = new QHBoxLayout();
    m_passwordInput = new QLineEdit(this);
    m_passwordInput->setPlaceholderText(QStringLiteral("Enter password"));
    m_passwordInput->setEchoMode(QLineEdit::Password);
    m_passwordInput->setStyleSheet(field_style);
    m_icons = PasswordEyeIcons::load();
    m_toggleBtn = new QPushButton(this);
    // The button starts unchecked with the "show" icon, which matches the hidden echo mode set
    // above.
    m_toggleBtn->setIcon(m_icons.show);
    m_toggleBtn->setCheckable(true);
    m_toggleBtn->setToolTip(QStringLiteral("Show/hide password"));
    pass_layout->addWidget(m_passwordInput);
    pass_layout->addWidget(m_toggleBtn);
    layout->addLayout(pass_layout);

    QLabel* dir_title = heading(QStringLiteral("📂 GTA SA directory"), 11, this);
    dir_title->setStyleSheet(accent_text + QStringLiteral(" margin-top: 10px;"));
    layout->addWidget(dir_title);
    m_folderBtn = new QPushButton(QStringLiteral("📂 Select GTA folder"), this);
    layout->addWidget(m_folderBtn);
    m_folderLabel = new QLabel(this);
    // A folder name is free text: left to guess the format, the label could draw a name containing
    // tags as rich text.
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setWordWrap(true);
    m_folderLabel->setStyleSheet(QStringLiteral("color: #e5c07b; font-size: 12px;"));
    // Needs the label to exist, and fills it with the default folder or "Not selected".
    show_folder();
    layout->addWidget(m_folderLabel);

    auto* cleo_row = new QHBoxLayout();
    // This text and the hidden button stay until the first inspection, so without a default folder
    // they stay until one is chosen.
    m_cleoStatusLabel = new QLabel(QStringLiteral("Select a GTA folder to check Korvane support."), this);
    // Status messages can carry a folder's name.
    m_cleoStatusLabel->setTextFormat(Qt::PlainText);
    m_cleoStatusLabel->setWordWrap(true);
    m_cleoStatusLabel->setStyleSheet(status_style(QStringLiteral("#9aa0aa")));
    m_cleoActionBtn = new QPushButton(QStringLiteral("Install Korvane"), this);
    m_cleoActionBtn->hide();
    cleo_row->addWidget(m_cleoStatusLabel, 1);
    cleo_row->addWidget(m_cleoActionBtn);
    layout->addLayout(cleo_row);

    layout->addStretch();
    auto* buttons_row = new QHBoxLayout();
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons_row->addStretch();
    buttons_row->addWidget(m_btnOk);
    buttons_row->addWidget(m_btnCancel);
    layout->addLayout(buttons_row);

    // `toggled` also fires when the check state is set from code, so the field follows the button
    // in that case too.
    connect(m_toggleBtn, &QPushButton::toggled, this, &AddAccountDialog::toggle_password);
    connect(m_folderBtn, &QPushButton::clicked, this, &AddAccountDialog::select_folder);
    connect(m_cleoActionBtn, &QPushButton::clicked, this, &AddAccountDialog::handle_cleo_action);
    connect(m_btnOk, &QPushButton::clicked, this, &AddAccountDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The single argument replaces both %1 marks, the border colour and the hover background.
    const QString button_style = QStringLiteral(
        "QPushButton { background-color: transparent; color: white; border: 2px solid %1; border-radius: 8px;"
        " padding: 6px 14px; font-weight: bold; }"
        "QPushButton:hover { background-color: %1; color: black; }")
                                     .arg(m_themeColor);
    for (QPushButton* button : {m_folderBtn, m_toggleBtn, m_cleoActionBtn, m_btnOk, m_btnCancel}) {
        button->setStyleSheet(button_style);
        // Enter in a field accepts; it must never press the eye (revealing the password) or a CLEO action.
        button->setAutoDefault(false);
    }
    // With auto-default off for all five buttons, this is what ties Enter to OK.
    m_btnOk->setDefault(true);
}

// The label does not follow the member by itself: call this after each change of m_selectedFolder.
void AddAccountDialog::show_folder()
{
    m_folderLabel->setText(m_selectedFolder.isEmpty() ? QStringLiteral("Not selected") : m_selectedFolder);
}

void AddAccountDialog::toggle_password(bool checked)
{
    show_password_in_clear(*m_passwordInput, *m_toggleBtn, m_icons, checked);
}

// The new folder is checked before anything is stored, so a cancelled choice or an invalid folder
// leaves the previous folder, its label and its status as they were.
void AddAccountDialog::select_folder()
{
    const QString folder = m_host.prompts().choose_folder(this, QStringLiteral("Select GTA folder"));
    if (folder.isEmpty())
        return;
    const integration::CleoStatus status = m_host.cleo().status(folder);
    if (status.state == CleoState::invalid_folder) {
        m_host.prompts().toast(this, QStringLiteral("Invalid folder"), QString::fromStdString(status.message),
            INVALID_FOLDER_TOAST_MS);
        return;
    }
    // Set before the inspection, which takes the folder from this member and reads the status
    // anew.
    m_selectedFolder = folder;
    show_folder();
    inspect_cleo_support(true);
}

// `prompt` permits the install offer but does not force it: the script must be missing and the
// folder not yet asked about. Without it the method only refreshes what is shown.
void AddAccountDialog::inspect_cleo_support(bool prompt)
{
    // Kept because the action button's handler later decides by it.
    m_currentCleoStatus = m_host.cleo().status(m_selectedFolder);
    // Hidden first, so a button left from the previous status does not remain when the new one has
    // no action.
    m_cleoActionBtn->hide();
    const StatusLine line = status_line_of(*m_currentCleoStatus);
    m_cleoStatusLabel->setText(line.text);
    m_cleoStatusLabel->setStyleSheet(status_style(line.colour));
    if (!line.action.isEmpty()) {
        m_cleoActionBtn->setText(line.action);
        m_cleoActionBtn->show();
    }
    // Comes last because accepting the offer installs and inspects again, replacing the status and
    // the line. Drawing after this point would put the older line back.
    if (prompt && m_currentCleoStatus->state == CleoState::missing_script)
        offer_install_once();
}

void AddAccountDialog::offer_install_once()
{
    // Marked before asking: a "No" counts as asked for the rest of the run.
    if (!m_host.cleo_prompted_folders().mark_asked(m_selectedFolder))
        return;
    const bool install = m_host.prompts().ask_yes_no(this, QStringLiteral("Enable CLEO Korvane?"),
        QStringLiteral("This GTA folder supports CLEO Korvane, but korvane.cs is not installed.\n\n"
                       "Install it now? The saved timer remains available as a fallback."));
    if (install)
        install_cleo();
}

// Decides by the status that also gave the button its label: "View requirements" opens the list,
// while "Install Korvane" and "Update" both go on to the install.
void AddAccountDialog::handle_cleo_action()
{
    if (m_currentCleoStatus && m_currentCleoStatus->state == CleoState::missing_requirements) {
        // The upper list is fixed text, the lower one comes from the status. If only SAMPFUNCS.asi
        // is missing, all three names stand above and "• SAMPFUNCS.asi" alone below.
        const QString text = QStringLiteral("Required:\n• CLEO.asi\n• SAMPFUNCS.asi\n• CLEO\\IniFiles.cleo\n\nMissing:\n")
            + joined_missing(*m_currentCleoStatus, QStringLiteral("\n"), QStringLiteral("• "));
        m_host.prompts().inform(this, QStringLiteral("CLEO Korvane requirements"), text);
        return;
    }
    install_cleo();
}

// Serves first installs and updates alike, always for the folder selected at that moment.
void AddAccountDialog::install_cleo()
{
    const integration::CleoInstallResult result = m_host.cleo().install(m_selectedFolder);
    if (result.success) {
        m_host.prompts().inform(this, QStringLiteral("CLEO Korvane"), install_report_text(result));
        m_host.add_log(QStringLiteral("CLEO Korvane installed."), QStringLiteral("success"));
    } else {
        m_host.prompts().warn(this, QStringLiteral("CLEO Korvane"), QString::fromStdString(result.message));
    }
    // Done after a failure as well, so the line shows the folder's state as it is now. With false,
    // a script that is still missing brings up no new question.
    inspect_cleo_support(false);
}

// Overrides the slot that OK calls. The checks run in order and the first that fails shows its
// message and returns, which leaves the dialog open with its input intact.
void AddAccountDialog::accept()
{
    // Trimming serves the test only: a password of mere spaces is refused, but the fields keep
    // their text as typed, outer spaces included, for whoever reads them.
    const bool nickname_empty = integration::white_space_trimmed(m_nicknameInput->text()).isEmpty();
    if (nickname_empty || integration::white_space_trimmed(m_passwordInput->text()).isEmpty()) {
        m_host.prompts().toast(this, QStringLiteral("Error"), QStringLiteral("Complete nickname and password."), ERROR_TOAST_MS);
        return;
    }
    if (m_selectedFolder.isEmpty()) {
        m_host.prompts().toast(this, QStringLiteral("Error"), QStringLiteral("Select the GTA folder first."), ERROR_TOAST_MS);
        return;
    }
    // Read again because the folder can have changed on disk since it was chosen, and a default
    // folder never went through the check in select_folder. Missing CLEO parts do not stop the
    // dialog; only an invalid folder does.
    const integration::CleoStatus status = m_host.cleo().status(m_selectedFolder);
    if (status.state == CleoState::invalid_folder) {
        m_host.prompts().toast(this, QStringLiteral("Invalid folder"), QString::fromStdString(status.message),
            INVALID_FOLDER_TOAST_MS);
        return;
    }
    // The base class must be named: a plain accept() would call this override again without end.
    QDialog::accept();
}

} // namespace korvane::ui
