#include "ui/settings/plain_message_box.h"

#include <QPointer>

namespace korvane::ui {

void show_plain_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    // Owned by `parent` as well: should the parent go while the box runs, so does the box.
    QPointer<QMessageBox> box = new QMessageBox(icon, title, QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->exec();
    delete box.data();
}

} // namespace korvane::ui
