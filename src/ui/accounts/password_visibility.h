#pragma once

// The eye button of the password fields: masked with the eye icon, in clear with the crossed eye.

#include <QIcon>

class QLineEdit;
class QPushButton;

namespace korvane::ui {

struct PasswordEyeIcons {
    QIcon show; // while the password is masked
    QIcon hide; // while it is in clear

    // From icons/, with the style's standard icons when the files are missing.
    [[nodiscard]] static PasswordEyeIcons load();
};

void show_password_in_clear(QLineEdit& field, QPushButton& eye, const PasswordEyeIcons& icons, bool in_clear);

} // namespace korvane::ui
