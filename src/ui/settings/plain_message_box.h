#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace korvane::ui {

// A modal box with one OK button whose text is shown as it stands: folder names and installer
// messages are the user's or the file system's text, never markup.
void show_plain_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

} // namespace korvane::ui
