#pragma once

// The dialog in which a new saved password is typed for one account. It only collects the text.

#include "ui/accounts/password_visibility.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace korvane::ui {

class PasswordDialog : public QDialog {
    Q_OBJECT

public:
    explicit PasswordDialog(const QString& nickname, QWidget* parent = nullptr);

    // The entry without white space at either end; may be empty.
    [[nodiscard]] QString get_password() const;

    [[nodiscard]] QLineEdit* line_edit() const { return m_lineEdit; }
    [[nodiscard]] QPushButton* toggle_btn() const { return m_toggleBtn; }
    [[nodiscard]] QPushButton* btn_ok() const { return m_btnOk; }
    [[nodiscard]] QPushButton* btn_cancel() const { return m_btnCancel; }
    [[nodiscard]] const PasswordEyeIcons& icons() const { return m_icons; }

public Q_SLOTS:
    void toggle_password(bool checked);

private:
    QLineEdit* m_lineEdit = nullptr;
    PasswordEyeIcons m_icons;
    QPushButton* m_toggleBtn = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

} // namespace korvane::ui
