#include "integration/core/startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Before the application object: the DPI awareness must be the process's first.
    if (const auto failure = korvane::integration::init_integration()) {
        std::fprintf(stderr, "Korvane cannot start: %s\n", failure->message.c_str());
        return 1;
    }

    const QApplication application(argc, argv);
    // The main window joins here; until then start-up alone is the program.
    return 0;
}
