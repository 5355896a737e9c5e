#include "integration/transient_message.h"

#include "integration/shutdown_state.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvane::integration {

namespace {

const QString MESSAGE_NAME = QStringLiteral("transientMessage");

bool is_window_of(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* widget = window; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == owner)
            return true;
    }
    return false;
}

QWidget* front_window_of(QWidget* owner)
{
    QWidget* front = QApplication::activeWindow();
    // Never over another message: it would take the new one with it when it times out.
    while (front != nullptr && front->objectName() == MESSAGE_NAME)
        front = front->parentWidget() != nullptr ? front->parentWidget()->window() : nullptr;
    return front != nullptr && is_window_of(front, owner) ? front : owner;
}

} // namespace

void show_temp_message(QWidget* parent, const QString& title, const QString& text, int timeout_ms)
{
    if (is_shutting_down(parent))
        return;

    auto* dialog = new QDialog(parent);
    dialog->setObjectName(MESSAGE_NAME);
    dialog->setWindowTitle(title);
    dialog->setModal(false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* label = new QLabel(text, dialog);
    // Messages carry nicknames and folders, the user's own text: never read it as markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);

    // The timer is the dialog's child: a window the user closed early takes its timer with it.
    auto* closer = new QTimer(dialog);
    closer->setSingleShot(true);
    QObject::connect(closer, &QTimer::timeout, dialog, &QDialog::close);
    // Qt refuses negative intervals, which would leave the window open for good.
    closer->start(std::max(timeout_ms, 0));

    dialog->show();
}

void show_temp_message_in_front(QWidget* owner, const QString& title, const QString& text, int timeout_ms)
{
    if (is_shutting_down(owner))
        return;
    show_temp_message(front_window_of(owner), title, text, timeout_ms);
}

} // namespace korvane::integration
