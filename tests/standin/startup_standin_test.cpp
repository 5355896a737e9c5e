#include "integration/core/process_values.h"
#include "integration/core/startup.h"
#include "integration/platform/dpi_awareness.h"
#include "integration/platform/standin/startup_control.h"

#include "support/environment_guard.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

// What only the stand-in can show: a system without a facility or without shcore.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using korvane::testing::EnvironmentGuard;
using korvane::testing::ScratchFolder;

class StartupOnStandIn : public ::testing::Test {
protected:
    void SetUp() override { standin::reset_startup_services(); }
    void TearDown() override { standin::reset_startup_services(); }

    // An empty result means that start-up succeeded, which is why the tests expect false from it.
    static std::optional<StartupError> start()
    {
        ::testing::internal::CaptureStdout();
        auto failure = init_integration();
        static_cast<void>(::testing::internal::GetCapturedStdout());
        return failure;
    }

    // Declared before appData, which takes its path; destruction runs in reverse, so the guard
    // goes while the folder still exists.
    ScratchFolder scratch;
    EnvironmentGuard appData{"APPDATA", scratch.path()};
};

TEST_F(StartupOnStandIn, EachMissingFacilityClearsOnlyItsOwnFlag)
{
    struct Case {
        standin::FacilityPresence presence;
        bool registry, processList, windowsInput;
    };
    const Case cases[] = {
        {{false, true, true}, false, true, true},
        {{true, false, true}, true, false, true},
        {{true, true, false}, true, true, false},
    };
    // Start-up runs three times in one process, so it must also set flags again: the registry flag
    // is false after the first row and true after the second.
    for (const Case& c : cases) {
        standin::set_facility_presence(c.presence);
        ASSERT_FALSE(start());
        EXPECT_EQ(process_values().REGISTRY_AVAILABLE, c.registry);
        EXPECT_EQ(process_values().PROCESS_LIST_AVAILABLE, c.processList);
        EXPECT_EQ(process_values().WINDOWS_INPUT_AVAILABLE, c.windowsInput);
    }
}

TEST_F(StartupOnStandIn, AFreshProcessBecomesSystemDpiAware)
{
    ASSERT_EQ(platform::process_dpi_awareness(), platform::DpiAwareness::Unaware);
    EXPECT_FALSE(start());
    EXPECT_EQ(platform::process_dpi_awareness(), platform::DpiAwareness::SystemAware);
    // Exactly one call, so the awareness is not requested twice.
    EXPECT_EQ(standin::dpi_awareness_calls(), 1);
}

TEST_F(StartupOnStandIn, ASystemWithoutShcoreStartsAnyway)
{
    standin::set_shcore_present(false);
    EXPECT_FALSE(start());
    // Without shcore the awareness cannot be queried either, so there is no value rather than
    // Unaware.
    EXPECT_EQ(platform::process_dpi_awareness(), std::nullopt);
    EXPECT_TRUE(process_values().WINDOWS_INPUT_AVAILABLE) << "the steps after the DPI call still run";
}

TEST_F(StartupOnStandIn, AFailedFolderStopsStartUpBeforeTheDpiCall)
{
    // A plain file takes the name that start-up needs for its folder, so creating the folder
    // fails.
    scratch.writeFile("SampKorvane", "file");
    EXPECT_TRUE(start());
    EXPECT_EQ(standin::dpi_awareness_calls(), 0);
}

} // namespace
} // namespace korvane::integration
