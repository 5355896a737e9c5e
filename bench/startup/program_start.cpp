// The program's own start path up to the shown main window, which then closes: the entry of the
// program with one more step, so the process ends by itself.

#include "app/program_entry.h"
#include "app/samp_launcher.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    return korvane::app::run_program(argc, argv, [](korvane::app::SampLauncher& window) {
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    });
}
