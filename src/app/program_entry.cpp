#include "app/program_entry.h"

#include "app/samp_launcher.h"
#include "integration/core/startup.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>

namespace korvane::app {

int run_program(int argc, char* argv[], const std::function<void(SampLauncher&)>& after_show)
{
    // Before the application object: the DPI awareness must be the process's first.
    if (const auto failure = integration::init_integration()) {
        std::fprintf(stderr, "Korvane cannot start: %s\n", failure->message.c_str());
        return 1;
    }

    // Every argument is Qt's; the program has no options of its own.
    QApplication application(argc, argv);
    std::unique_ptr<SampLauncher> window;
    try {
        window = std::make_unique<SampLauncher>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Korvane cannot start: %s\n", error.what());
        return 1;
    }
    window->show();
    if (after_show)
        after_show(*window);
    // The loop ends when the window closes (the last window without a parent).
    return QApplication::exec();
}

} // namespace korvane::app
