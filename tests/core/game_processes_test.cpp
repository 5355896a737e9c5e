#include "integration/core/game_processes.h"
#include "integration/core/game_windows.h"

#include "support/probed_facilities.h"

#include <gtest/gtest.h>

// On a system where no game runs, against the real process list and windows of the backend. Where
// a game does run (a real machine), the test is skipped: kill_all_gta would end it.

namespace korvane::integration {
namespace {

TEST(GameOperationsWithoutAGame, NothingIsFoundAndNothingIsEnded)
{
    const korvane::testing::ProbedFacilities facilities;
#ifdef _WIN32
    if (is_gta_running())
        GTEST_SKIP() << "a game is running on this machine; it is left alone";
#else
    EXPECT_FALSE(is_gta_running()); // the stand-in desktop starts without one
#endif
    EXPECT_FALSE(kill_all_gta());
    EXPECT_FALSE(is_gta_active());
    EXPECT_FALSE(is_gta_window(platform::foreground_window()));
    EXPECT_FALSE(is_gta_window(0));
    minimize_gta_window();
}

} // namespace
} // namespace korvane::integration
