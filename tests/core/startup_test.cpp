/*
 * Checks start-up and the path functions around it. The start-up tests set APPDATA, run
 * init_integration through run_startup, then look at the printed line, the folder on disk and
 * process_values. Those values belong to the whole process and outlive a test, so they are read
 * only after the run that should have set them. The later tests compare the strings that
 * path_join, resource_path and user_config_dir return.
 */
#include "integration/core/paths.h"
#include "integration/core/process_values.h"
#include "integration/core/startup.h"
#include "integration/platform/dpi_awareness.h"
#include "integration/platform/filesystem.h"

#include "support/environment_guard.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvane::integration {
namespace {

using korvane::testing::EnvironmentGuard;
using korvane::testing::ScratchFolder;

constexpr char SEP = platform::PATH_SEPARATOR;

// Runs start-up and returns what it printed on standard output.
std::string run_startup(std::optional<StartupError>& failure)
{
    ::testing::internal::CaptureStdout();
    // An empty optional means success. It leaves through the parameter because the return value
    // carries the printed text.
    failure = init_integration();
    return ::testing::internal::GetCapturedStdout();
}

TEST(Startup, FormsCreatesAndPrintsTheConfigurationFolder)
{
    const ScratchFolder scratch;
    // Nothing here creates Roaming, so start-up has to make two levels of folders.
    const std::string appData = scratch.child("Roaming");
    const EnvironmentGuard env("APPDATA", appData);

    std::optional<StartupError> failure;
    const std::string printed = run_startup(failure);

    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(process_values().CONFIG_DIR, appData + SEP + "SampKorvane");
    EXPECT_TRUE(platform::is_directory(process_values().CONFIG_DIR)) << "missing parents are created too";
    EXPECT_EQ(printed, " Config dir: " + appData + SEP + "SampKorvane\n");
    EXPECT_EQ(process_values().APP_NAME, "SampKorvane");
    EXPECT_EQ(process_values().KEYRING_SERVICE, "SampKorvane");
}

TEST(Startup, AFolderThatEndsWithASeparatorGetsNoSecondOne)
{
    const ScratchFolder scratch;
    // With a scratch path of /tmp/s the variable holds "/tmp/s/", and the result must be
    // "/tmp/s/SampKorvane", not "/tmp/s//SampKorvane".
    const EnvironmentGuard env("APPDATA", scratch.path() + SEP);

    std::optional<StartupError> failure;
    run_startup(failure);

    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(process_values().CONFIG_DIR, scratch.path() + SEP + "SampKorvane");
    EXPECT_TRUE(platform::is_directory(scratch.child("SampKorvane")));
}

TEST(Startup, AnEmptyAppDataMakesARelativeFolderInTheWorkingFolder)
{
    const ScratchFolder scratch;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.fsPath());
    const EnvironmentGuard env("APPDATA", std::string());

    std::optional<StartupError> failure;
    run_startup(failure);
    // Restored before the first assertion: a failing ASSERT returns at once and would leave the
    // whole process in the scratch folder, which later tests would then inherit.
    std::filesystem::current_path(previous);

    ASSERT_FALSE(failure) << failure->message;
    EXPECT_EQ(process_values().CONFIG_DIR, "SampKorvane");
    // The working folder is the old one again, so the new folder is looked up through the scratch
    // path.
    EXPECT_TRUE(platform::is_directory(scratch.child("SampKorvane")));
}

TEST(Startup, AnExistingFolderIsAccepted)
{
    const ScratchFolder scratch;
    // Makes the folder ahead of start-up; an empty result means that it worked.
    ASSERT_FALSE(platform::create_directories(scratch.child("SampKorvane")));
    const EnvironmentGuard env("APPDATA", scratch.path());

    std::optional<StartupError> failure;
    run_startup(failure);
    EXPECT_FALSE(failure);
}

TEST(Startup, FailsWithoutAppDataOrWhenAFileHoldsTheFolderName)
{
    {
        // nullopt stands for a variable that is not set, which is an error, whereas the empty
        // string in the test above is accepted.
        const EnvironmentGuard env("APPDATA", std::nullopt);
        std::optional<StartupError> failure;
        const std::string printed = run_startup(failure);
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->message.find("APPDATA"), std::string::npos);
        EXPECT_EQ(printed, "") << "nothing after the failing step runs";
    }
    {
        const ScratchFolder scratch;
        // A plain file under the name the folder needs makes creating the folder fail, and the
        // message must then contain that path.
        scratch.writeFile("SampKorvane", "not a folder");
        const EnvironmentGuard env("APPDATA", scratch.path());
        std::optional<StartupError> failure;
        const std::string printed = run_startup(failure);
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->message.find(scratch.child("SampKorvane")), std::string::npos);
        EXPECT_EQ(printed, "");
    }
}

TEST(Startup, RecordsTheFacilitiesAndIgnoresARefusedDpiSetting)
{
    const ScratchFolder scratch;
    const EnvironmentGuard env("APPDATA", scratch.path());

    std::optional<StartupError> failure;
    run_startup(failure);

    ASSERT_FALSE(failure);
    const std::optional<platform::DpiAwareness> awareness = platform::process_dpi_awareness();
    ASSERT_TRUE(awareness.has_value());
    // Only Unaware is ruled out, so whichever level of awareness the system grants will pass.
    EXPECT_NE(*awareness, platform::DpiAwareness::Unaware) << "the process has been made DPI aware";
    EXPECT_TRUE(process_values().REGISTRY_AVAILABLE);
    EXPECT_TRUE(process_values().PROCESS_LIST_AVAILABLE);
    EXPECT_TRUE(process_values().WINDOWS_INPUT_AVAILABLE);

    // A second setting in the same process is refused by the system; start-up goes on regardless.
    run_startup(failure);
    EXPECT_FALSE(failure);
    // Equal to the value read before the second run, so the refused setting changed nothing.
    EXPECT_EQ(platform::process_dpi_awareness(), awareness);
}

struct JoinCase {
    std::string first;
    std::string second;
    std::string joined;
};

TEST(PathJoin, AddsOneSeparatorOnlyWhereNeeded)
{
    // An empty first part adds no separator, while an empty second part still does: "base" and ""
    // give "base/" where SEP is a slash. Both kinds of slash count as a separator at the end of
    // the first part, whatever the platform, and separators inside either part stay as they are.
    const JoinCase cases[] = {
        {"", "SampKorvane", "SampKorvane"},
        {"C:\\Users\\Ana\\AppData\\Roaming\\", "SampKorvane", "C:\\Users\\Ana\\AppData\\Roaming\\SampKorvane"},
        {"/home/ana/", "SampKorvane", "/home/ana/SampKorvane"},
        {"base", "icons/eye.svg", std::string("base") + SEP + "icons/eye.svg"},
        {"base", "", std::string("base") + SEP},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(path_join(c.first, c.second), c.joined) << c.first << " + " << c.second;
}

TEST(ResourcePath, JoinsTheExecutableFolderWithTheRelativePathWhetherOrNotItExists)
{
    // The slash within the relative path is kept even where SEP is a backslash.
    EXPECT_EQ(resource_path("icons/eye.svg"), platform::executable_folder() + SEP + "icons/eye.svg");
    EXPECT_EQ(resource_path("no/such/file"), platform::executable_folder() + SEP + "no/such/file");
}

TEST(UserConfigDir, UsesAppDataWhenSetAndNotEmptyElseTheHomeFolder)
{
#ifdef _WIN32
    const char* homeVariable = "USERPROFILE";
#else
    const char* homeVariable = "HOME";
#endif
    // Set for the whole test, so the first block also shows that APPDATA wins over an available
    // home folder.
    const EnvironmentGuard home(homeVariable, std::string("homefolder"));
    {
        const EnvironmentGuard env("APPDATA", std::string("roaming"));
        // The third argument must leave no trace in the result.
        EXPECT_EQ(user_config_dir("Korvane", std::string("ignored")), std::string("roaming") + SEP + "Korvane");
    }
    {
        const EnvironmentGuard env("APPDATA", std::string());
        // An empty APPDATA counts as missing here and falls back to the home folder, whereas
        // init_integration takes it as a relative base.
        EXPECT_EQ(user_config_dir("Korvane"), std::string("homefolder") + SEP + "Korvane");
    }
    {
        const EnvironmentGuard env("APPDATA", std::nullopt);
        EXPECT_EQ(user_config_dir("Korvane"), std::string("homefolder") + SEP + "Korvane");
    }
}

} // namespace
} // namespace korvane::integration
