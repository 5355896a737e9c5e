/*
 * Keeps a password field's echo mode and its eye button's icon in step by setting both from one
 * flag.
 */
#include "ui/accounts/password_visibility.h"

#include "integration/icons.h"

#include <QLineEdit>
#include <QPushButton>

namespace korvane::ui {

PasswordEyeIcons PasswordEyeIcons::load()
{
    return {integration::load_icon(QStringLiteral("eye.svg"), QStyle::SP_ArrowRight),
        integration::load_icon(QStringLiteral("eye-off.svg"), QStyle::SP_DialogCancelButton)};
}

void show_password_in_clear(QLineEdit& field, QPushButton& eye, const PasswordEyeIcons& icons, bool in_clear)
{
    field.setEchoMode(in_clear ? QLineEdit::Normal : QLineEdit::Password);
    // The icon stands for what the next click does, not for the current state.
    eye.setIcon(in_clear ? icons.hide : icons.show);
}

} // namespace korvane::ui
