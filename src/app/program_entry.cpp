#include "app/program_entry.h"

#include "accounts/configuration.h"
#include "app/samp_launcher.h"
#include "app/single_instance.h"
#include "integration/core/process_values.h"
#include "integration/core/startup.h"
#include "integration/plain_message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <exception>
#include <memory>

namespace korvane::app {

namespace {

const QString BOX_TITLE = QStringLiteral("Korvane");

// Said on standard error and, since a windowed program's standard error reaches no one on
// Windows, in a box as well.
int refuse_start(const QString& reason)
{
    const QString text = QStringLiteral("Korvane cannot start: ") + reason;
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    integration::show_plain_message(nullptr, QMessageBox::Critical, BOX_TITLE, text);
    return 1;
}

void bring_forward(SampLauncher& window)
{
    // A window on its way out stays closed.
    if (window.is_shutting_down())
        return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    // A dialog that blocks the window comes with it, on top.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

// Every folder whose files a run saves over whole: the configuration folder and, where the settings
// store is a file (not the registry), the store's folder, made now if it is new so that it can be
// guarded before the store is ever written.
QStringList guarded_folders()
{
    QStringList folders{QString::fromStdString(integration::process_values().CONFIG_DIR)};
    const QString store = accounts::settings_store_file();
    if (!store.isEmpty()) {
        const QString folder = QFileInfo(store).absolutePath();
        static_cast<void>(QDir().mkpath(folder));
        folders.append(folder);
    }
    return folders;
}

} // namespace

int run_program(int argc, char* argv[], const std::function<void(SampLauncher&)>& after_show)
{
    // Before the application object: the DPI awareness must be the process's first.
    if (const auto failure = integration::init_integration()) {
        // Made only for the box that tells why.
        QApplication application(argc, argv);
        return refuse_start(QString::fromStdString(failure->message));
    }

    // Every argument is Qt's; the program has no options of its own.
    QApplication application(argc, argv);

    // Before the settings are read: a second copy would save its stale view over the first's.
    SingleInstance instance(guarded_folders());
    if (instance.standing() == SingleInstance::Standing::already_running) {
        integration::show_plain_message(
            nullptr, QMessageBox::Information, BOX_TITLE, QStringLiteral("Korvane is already running."));
        instance.ask_for_window();
        return 0;
    }

    std::unique_ptr<SampLauncher> window;
    try {
        window = std::make_unique<SampLauncher>();
    } catch (const std::exception& error) {
        return refuse_start(QString::fromUtf8(error.what()));
    }
    // Given once the window exists; a start that asked while it was being made is answered now.
    instance.on_window_asked([&window] { bring_forward(*window); });
    window->show();
    if (after_show)
        after_show(*window);
    // The loop ends when the window closes (the last window without a parent).
    return QApplication::exec();
}

} // namespace korvane::app
