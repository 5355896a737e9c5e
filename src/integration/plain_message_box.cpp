#include "integration/plain_message_box.h"

#include <QPointer>

namespace korvane::integration {

int exec_plain_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button)
{
    // Owned by `parent` as well: should the parent go while the box runs, so does the box.
    QPointer<QMessageBox> box = new QMessageBox(icon, title, QString(), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setDefaultButton(default_button);
    const int answer = box->exec();
    if (box.isNull())
        return QMessageBox::NoButton;
    delete box.data();
    return answer;
}

void show_plain_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    exec_plain_message_box(parent, icon, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace korvane::integration
