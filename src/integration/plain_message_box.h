#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace korvane::integration {

// A modal message box whose text is shown as it stands: nicknames, folder names and installer
// messages are the user's or the file system's text, never markup. Returns the button pressed;
// should `parent` go while the box runs, the box goes with it and the answer is no button.
int exec_plain_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button);

// The same with the single button OK.
void show_plain_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

} // namespace korvane::integration
