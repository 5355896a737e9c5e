// The program's own start path up to the shown main window, which then closes: the entry of the
// program with one more step, so the process ends by itself.

#include "app/samp_launcher.h"
#include "integration/core/startup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    if (const auto failure = korvane::integration::init_integration()) {
        std::fprintf(stderr, "cannot start: %s\n", failure->message.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    std::unique_ptr<korvane::app::SampLauncher> window;
    try {
        window = std::make_unique<korvane::app::SampLauncher>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cannot start: %s\n", error.what());
        return 1;
    }
    window->show();
    QTimer::singleShot(0, window.get(), [&window] { window->close(); });
    return QApplication::exec();
}
