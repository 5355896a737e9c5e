#pragma once

#include <functional>

namespace korvane::app {

class SampLauncher;

// The program's start: the integration, the application, one main window shown, the event loop's
// result. A failure before the window shows ends it with 1, said on standard error and in a box. A start while the program already runs on the same configuration folder says so, asks
// the running one for its window and ends with 0, having read and written nothing. `after_show`
// runs once the window is shown (the start-up benchmark closes it from there).
[[nodiscard]] int run_program(int argc, char* argv[], const std::function<void(SampLauncher&)>& after_show = {});

} // namespace korvane::app
