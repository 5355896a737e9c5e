#pragma once

#include <functional>

namespace korvane::app {

class SampLauncher;

// The program's start: the integration, the application, one main window shown, the event loop's
// result. A failure before the window shows ends it with 1. `after_show` runs once the window is
// shown (the start-up benchmark closes it from there).
[[nodiscard]] int run_program(int argc, char* argv[], const std::function<void(SampLauncher&)>& after_show = {});

} // namespace korvane::app
