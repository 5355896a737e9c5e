#include "integration/platform/dpi_awareness.h"
#include "integration/platform/facilities.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

// A fresh process (this test's) on a system that offers every facility.
TEST(StartupServicesContract, EveryFacilityIsFoundOnACompleteSystem)
{
    EXPECT_TRUE(probe_registry_facility());
    EXPECT_TRUE(probe_process_list_facility());
    EXPECT_TRUE(probe_windows_input_facility());
}

constexpr std::int32_t S_OK_RESULT = 0;
constexpr std::int32_t E_ACCESSDENIED_RESULT = static_cast<std::int32_t>(0x80070005u);

// Windows fixes a process's awareness at its first setting and refuses every later one. (Wine fixes
// it before the program runs, so there even the first call of the test is refused.)
TEST(StartupServicesContract, TheFirstDpiAwarenessSettingOfAProcessIsFinal)
{
    const std::optional<DpiAwareness> before = process_dpi_awareness();
    ASSERT_TRUE(before.has_value()) << "shcore is present";

    const std::optional<std::int32_t> first = set_process_dpi_awareness(DpiAwareness::SystemAware);
    ASSERT_TRUE(first.has_value());
    if (*first == S_OK_RESULT) {
        EXPECT_EQ(before, DpiAwareness::Unaware);
        EXPECT_EQ(process_dpi_awareness(), DpiAwareness::SystemAware);
    } else {
        EXPECT_EQ(*first, E_ACCESSDENIED_RESULT);
        EXPECT_EQ(process_dpi_awareness(), before);
    }

    const std::optional<DpiAwareness> fixed = process_dpi_awareness();
    const std::optional<std::int32_t> second = set_process_dpi_awareness(DpiAwareness::PerMonitorAware);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, E_ACCESSDENIED_RESULT);
    EXPECT_EQ(process_dpi_awareness(), fixed);
}

} // namespace
} // namespace korvane::platform
