/*
 * Builds a masked password field with an eye button, OK and Cancel, and leaves the result to
 * whoever ran the dialog. The eye button's checked state drives toggle_password, which changes the
 * field and the icon together. The entry is read through get_password after OK; nothing here
 * rejects an empty one.
 */
#include "ui/accounts/password_dialog.h"

#include "integration/white_space_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvane::ui {

PasswordDialog::PasswordDialog(const QString& nickname, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Change password"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Enter new password for account '") + nickname + QStringLiteral("':"), this);
    // A nickname is the user's text, never markup.
    prompt->setTextFormat(Qt::PlainText);
    layout->addWidget(prompt);

    auto* input_layout = new QHBoxLayout();
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setEchoMode(QLineEdit::Password);
    m_icons = PasswordEyeIcons::load();

    m_toggleBtn = new QPushButton(this);
    // The button starts unchecked, which toggle_password treats as masked, so this icon has to
    // match the Password echo mode set above.
    m_toggleBtn->setIcon(m_icons.show);
    m_toggleBtn->setCheckable(true);
    m_toggleBtn->setCursor(Qt::PointingHandCursor);
    m_toggleBtn->setToolTip(QStringLiteral("Show/hide password"));
    m_toggleBtn->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 4px; }"
                                              "QPushButton:hover { background: #f0f0f0; border-radius: 6px; }"));
    // Enter in the field must accept, not reveal the password.
    m_toggleBtn->setAutoDefault(false);
    connect(m_toggleBtn, &QPushButton::toggled, this, &PasswordDialog::toggle_password);

    input_layout->addWidget(m_lineEdit);
    input_layout->addWidget(m_toggleBtn);
    layout->addLayout(input_layout);

    auto* hbox = new QHBoxLayout();
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnOk->setDefault(true);
    // With auto-default off, Enter goes to the default OK button even while Cancel has the focus.
    m_btnCancel->setAutoDefault(false);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    hbox->addStretch();
    hbox->addWidget(m_btnOk);
    hbox->addWidget(m_btnCancel);
    layout->addLayout(hbox);
}

QString PasswordDialog::get_password() const
{
    // The field lives as long as the dialog, so this also works after it has closed. White space
    // alone gives an empty string.
    return integration::white_space_trimmed(m_lineEdit->text());
}

void PasswordDialog::toggle_password(bool checked)
{
    show_password_in_clear(*m_lineEdit, *m_toggleBtn, m_icons, checked);
}

} // namespace korvane::ui
