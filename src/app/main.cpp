#include "app/samp_launcher.h"
#include "integration/core/startup.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    // Before the application object: the DPI awareness must be the process's first.
    if (const auto failure = korvane::integration::init_integration()) {
        std::fprintf(stderr, "Korvane cannot start: %s\n", failure->message.c_str());
        return 1;
    }

    // Every argument is Qt's; the program has no options of its own.
    QApplication application(argc, argv);
    std::unique_ptr<korvane::app::SampLauncher> window;
    try {
        window = std::make_unique<korvane::app::SampLauncher>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Korvane cannot start: %s\n", error.what());
        return 1;
    }
    window->show();
    // The loop ends when the window closes (the last window without a parent).
    return QApplication::exec();
}
