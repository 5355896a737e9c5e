#pragma once

// The dialog in which a new account's nickname, password and GTA folder are entered. It shows the
// folder's CLEO support, can install the script and makes the install offer once per folder. It
// stores nothing of the account: its opener reads the three values after acceptance.

#include "integration/core/cleo_status.h"
#include "ui/accounts/password_visibility.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane::ui {

class AccountDialogHost;

class AddAccountDialog : public QDialog {
    Q_OBJECT

public:
    // `parent` is the main window, `host` what the dialog uses of it.
    AddAccountDialog(QWidget* parent, AccountDialogHost& host, const QString& default_folder, const QString& theme_color);

    [[nodiscard]] const QString& selected_folder() const { return m_selectedFolder; }
    [[nodiscard]] const QString& theme_color() const { return m_themeColor; }
    // The status of the last inspection; none before the first.
    [[nodiscard]] const std::optional<integration::CleoStatus>& current_cleo_status() const { return m_currentCleoStatus; }

    [[nodiscard]] QLineEdit* nickname_input() const { return m_nicknameInput; }
    [[nodiscard]] QLineEdit* password_input() const { return m_passwordInput; }
    [[nodiscard]] QPushButton* toggle_btn() const { return m_toggleBtn; }
    [[nodiscard]] QPushButton* folder_btn() const { return m_folderBtn; }
    [[nodiscard]] QLabel* folder_label() const { return m_folderLabel; }
    [[nodiscard]] QLabel* cleo_status_label() const { return m_cleoStatusLabel; }
    [[nodiscard]] QPushButton* cleo_action_btn() const { return m_cleoActionBtn; }
    [[nodiscard]] QPushButton* btn_ok() const { return m_btnOk; }
    [[nodiscard]] QPushButton* btn_cancel() const { return m_btnCancel; }
    [[nodiscard]] const PasswordEyeIcons& icons() const { return m_icons; }

public Q_SLOTS:
    void toggle_password(bool checked);
    void select_folder();
    void inspect_cleo_support(bool prompt = false);
    void handle_cleo_action();
    void install_cleo();
    // Closes with Accepted only when the nickname, the password and a usable folder are given.
    void accept() override;

private:
    void build_ui();
    void offer_install_once();
    void show_folder();

    AccountDialogHost& m_host;
    QString m_themeColor;
    QString m_selectedFolder;
    std::optional<integration::CleoStatus> m_currentCleoStatus;
    PasswordEyeIcons m_icons;

    QLineEdit* m_nicknameInput = nullptr;
    QLineEdit* m_passwordInput = nullptr;
    QPushButton* m_toggleBtn = nullptr;
    QPushButton* m_folderBtn = nullptr;
    QLabel* m_folderLabel = nullptr;
    QLabel* m_cleoStatusLabel = nullptr;
    QPushButton* m_cleoActionBtn = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

} // namespace korvane::ui
