/*
 * Checks that environment variables survive a round trip through the platform wrappers, with
 * nullopt standing for a missing variable. The tests share one process-wide variable and have no
 * fixture, so each ends by removing it.
 */
#include "integration/platform/environment.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

constexpr const char* VARIABLE = "KORVANE_CONTRACT_VARIABLE";

TEST(EnvironmentContract, SetValuesAreReadBackAndRemovedOnesAreMissing)
{
    ASSERT_TRUE(set_environment_variable(VARIABLE, std::string("C:\\Users\\Ana\\AppData")));
    EXPECT_EQ(environment_variable(VARIABLE), "C:\\Users\\Ana\\AppData");

    // Non-ASCII text survives the round trip through the system's own encoding.
    ASSERT_TRUE(set_environment_variable(VARIABLE, std::string("D:\\Jocuri\\Ștefan 🚗")));
    EXPECT_EQ(environment_variable(VARIABLE), "D:\\Jocuri\\Ștefan 🚗");

    // Passing nullopt removes the variable, whereas an empty string sets it to empty.
    ASSERT_TRUE(set_environment_variable(VARIABLE, std::nullopt));
    EXPECT_EQ(environment_variable(VARIABLE), std::nullopt);
}

TEST(EnvironmentContract, AnEmptyValueIsAValueNotAMissingVariable)
{
    ASSERT_TRUE(set_environment_variable(VARIABLE, std::string()));
    const std::optional<std::string> value = environment_variable(VARIABLE);
    // Checked first because the next line dereferences the optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, "");
    set_environment_variable(VARIABLE, std::nullopt);
}

TEST(EnvironmentContract, LongValuesAreReadWhole)
{
    // 5000 characters are enough to expose a reader that relies on a small fixed buffer and cuts
    // the value.
    const std::string longValue(5000, 'x');
    ASSERT_TRUE(set_environment_variable(VARIABLE, longValue));
    EXPECT_EQ(environment_variable(VARIABLE), longValue);
    set_environment_variable(VARIABLE, std::nullopt);
}

} // namespace
} // namespace korvane::platform
