/*
 * Exercises writing the game path to the SA-MP registry key, counting the registry calls made and
 * making single calls fail. The fixture forces the registry flag on and creates a game folder with
 * an executable, whose full path is the value expected in the registry. Whatever fails, the
 * function under test must not throw, must print one warning and must leave no key open.
 */
#include "integration/core/process_values.h"
#include "integration/core/samp_registry.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/registry.h"
#include "integration/platform/standin/registry_control.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>

// What only the stand-in's registry can show: a registry call that fails, and which calls were made.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using standin::RegistryCall;
using korvane::testing::ScratchFolder;

constexpr std::uint32_t ACCESS_DENIED = 5;

class SampRegistryOnStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::reset_registry();
        // The flag is shared by the whole process, so TearDown has to put the earlier value back.
        process_values_for_testing().REGISTRY_AVAILABLE = true;
        scratch.writeFile("GTA SA/gta_sa.exe", "MZ");
    }
    void TearDown() override
    {
        standin::reset_registry();
        process_values_for_testing().REGISTRY_AVAILABLE = m_wasAvailable;
    }

    // The key is closed when the local result goes out of scope, so this helper adds a create and
    // a close to the call counts.
    static void create_samp_key()
    {
        platform::RegistryKeyOpen key = platform::create_current_user_key(SAMP_REGISTRY_KEY);
        ASSERT_TRUE(key.key);
    }

    ScratchFolder scratch;
    // Initialised from scratch, and path from folder, so the order of these declarations matters.
    const std::string folder = scratch.child("GTA SA");
    const std::string path = folder + platform::PATH_SEPARATOR + "gta_sa.exe";

private:
    // Read while the fixture is constructed, which is before SetUp overwrites the flag.
    bool m_wasAvailable = process_values().REGISTRY_AVAILABLE;
};

TEST_F(SampRegistryOnStandIn, AnExistingKeyIsOpenedForWritingNotCreated)
{
    create_samp_key();
    // The positions 0 to 3 in the result are open, create, set and close, as the checks below
    // index them.
    const auto calls = [] {
        return std::array{standin::registry_calls(RegistryCall::Open), standin::registry_calls(RegistryCall::Create),
            standin::registry_calls(RegistryCall::SetValue), standin::registry_calls(RegistryCall::Close)};
    };
    // Taken after create_samp_key, so that its own calls do not count.
    const auto before = calls();
    ::testing::internal::CaptureStdout();
    set_samp_gta_path(folder);
    static_cast<void>(::testing::internal::GetCapturedStdout());
    const auto after = calls();

    EXPECT_EQ(after[0] - before[0], 1) << "opened";
    EXPECT_EQ(after[1] - before[1], 0) << "not created";
    EXPECT_EQ(after[2] - before[2], 1) << "one value set";
    EXPECT_EQ(after[3] - before[3], 1) << "closed";
    EXPECT_EQ(standin::open_registry_keys(), 0);
}

TEST_F(SampRegistryOnStandIn, ARegistryFailureIsOnlyAWarningAndTheKeyIsClosed)
{
    struct Case {
        const char* name;
        bool keyExists;
        RegistryCall failing;
        std::string warning;
        bool valueWritten;
    };
    const std::string denied = ": Access is denied. (5)";
    // Creating is reached only when the key does not exist, hence the false in the second row. A
    // failing close comes after the value was set, so that row warns although the value is in
    // place.
    const Case cases[] = {
        {"opening is denied", true, RegistryCall::Open, "RegOpenKeyExW" + denied, false},
        {"creating is denied", false, RegistryCall::Create, "RegCreateKeyW" + denied, false},
        {"setting the value is denied", true, RegistryCall::SetValue, "RegSetValueExW" + denied, false},
        {"closing fails", true, RegistryCall::Close, "RegCloseKey" + denied, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset_registry();
        if (c.keyExists)
            create_samp_key();
        // Armed after create_samp_key, which would otherwise spend a create or close failure
        // itself.
        standin::fail_next_registry_call(c.failing, ACCESS_DENIED);

        ::testing::internal::CaptureStdout();
        EXPECT_NO_THROW(set_samp_gta_path(folder));
        const std::string printed = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(printed, "[WARN] Nu am putut seta registry SAMP: " + c.warning + "\n");
        EXPECT_EQ(standin::open_registry_keys(), 0) << "a key that was opened is closed";
        const platform::RegistryStringRead value = platform::read_current_user_string(SAMP_REGISTRY_KEY, SAMP_GTA_EXE_VALUE);
        // On success the value is the full path of the executable, not the folder that was passed
        // in.
        EXPECT_EQ(value.value, c.valueWritten ? std::optional<std::string>(path) : std::nullopt);
    }
}

} // namespace
} // namespace korvane::integration
