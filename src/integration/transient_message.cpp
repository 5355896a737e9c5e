#include "integration/transient_message.h"

#include "integration/shutdown_state.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvane::integration {

void show_temp_message(QWidget* parent, const QString& title, const QString& text, int timeout_ms)
{
    if (is_shutting_down(parent))
        return;

    auto* dialog = new QDialog(parent);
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

} // namespace korvane::integration
