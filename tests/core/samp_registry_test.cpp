/*
 * Checks how set_samp_gta_path turns the text for a folder into a stored path to gta_sa.exe. The
 * tests make game folders in a scratch folder, call through set_path, which gathers the printed
 * line and the raised message, and read the result back with registered_path. Both the
 * availability flag and the key are shared state, so the fixture resets them around every test and
 * each one starts without a stored path.
 */
#include "integration/core/process_values.h"
#include "integration/core/samp_registry.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/registry.h"

#include "support/current_folder_guard.h"
#include "support/registry_sandbox.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

// Runs against the stand-in's registry natively and against Wine's registry in the cross build,
// always inside a sandboxed current-user root.

namespace korvane::integration {
namespace {

using korvane::testing::CurrentFolderGuard;
using korvane::testing::ScratchFolder;

constexpr char SEP = platform::PATH_SEPARATOR;

class SampRegistry : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them; TearDown's
    // delete therefore still runs inside the sandbox.
    korvane::testing::RegistrySandbox sandbox;

    void SetUp() override
    {
        // The flag belongs to the whole process. It is forced on here so that no test depends on
        // what ran earlier, and TearDown puts the old value back.
        process_values_for_testing().REGISTRY_AVAILABLE = true;
        static_cast<void>(platform::delete_current_user_key(SAMP_REGISTRY_KEY));
    }
    void TearDown() override
    {
        static_cast<void>(platform::delete_current_user_key(SAMP_REGISTRY_KEY));
        process_values_for_testing().REGISTRY_AVAILABLE = m_wasAvailable;
    }

    // A game folder inside the scratch folder.
    std::string game_folder(const std::string& name) const
    {
        // Two bytes are enough, as the tests need the file to exist, not to run.
        scratch.writeFile(name + "/gta_sa.exe", "MZ");
        return scratch.child(name);
    }

    static std::optional<std::string> registered_path()
    {
        return platform::read_current_user_string(SAMP_REGISTRY_KEY, SAMP_GTA_EXE_VALUE).value;
    }

    // Runs set_samp_gta_path; what it printed, or the message of the error it raised.
    static std::string set_path(std::string_view folder, std::optional<std::string>* error = nullptr)
    {
        ::testing::internal::CaptureStdout();
        // Catching here lets the capture end on both paths: GetCapturedStdout runs whether or not
        // the call raised. Callers that pass no `error` check the registry afterwards instead.
        try {
            set_samp_gta_path(folder);
        } catch (const FileNotFoundError& raised) {
            if (error)
                *error = raised.what();
        }
        return ::testing::internal::GetCapturedStdout();
    }

    ScratchFolder scratch;

private:
    // Read while the fixture is constructed, which is before SetUp overwrites the flag.
    bool m_wasAvailable = process_values().REGISTRY_AVAILABLE;
};

TEST_F(SampRegistry, CreatesTheMissingKeyAndWritesTheGamePath)
{
    const std::string folder = game_folder("GTA SA");
    const std::string expected = folder + SEP + "gta_sa.exe";

    std::optional<std::string> error;
    EXPECT_EQ(set_path(folder, &error), "[INFO] Am setat gta_sa_exe la " + expected + "\n");
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(registered_path(), expected);
}

TEST_F(SampRegistry, TheNormalisedFolderIsTestedAndWritten)
{
    const std::string folder = game_folder("Jocuri Ș");
    const std::string expected = folder + SEP + "gta_sa.exe";
    // The last two cases are relative names, which resolve only while the scratch folder is the
    // current one.
    const CurrentFolderGuard inScratch(scratch.fsPath());
    // A file below gta_sa.exe makes gta_sa.exe itself a folder.
    scratch.writeFile("Folder exe/gta_sa.exe/inside", "");

    struct Case {
        std::string text;
        std::string path;
    };
    // Outer spaces and trailing separators go, and dot parts are resolved: in the third case "."
    // is dropped, ".." climbs to the scratch folder and the name leads back down.
    const Case cases[] = {
        {folder + SEP, expected},
        {"  " + folder + "//  ", expected},
        {folder + SEP + "." + SEP + ".." + SEP + "Jocuri Ș", expected},
        {"Jocuri Ș", expected},
        {"Folder exe", scratch.child("Folder exe") + SEP + "gta_sa.exe"}, // a folder of that name counts
    };
    for (const Case& c : cases) {
        std::optional<std::string> error;
        EXPECT_EQ(set_path(c.text, &error), "[INFO] Am setat gta_sa_exe la " + c.path + "\n") << c.text;
        EXPECT_EQ(error, std::nullopt) << c.text;
        EXPECT_EQ(registered_path(), c.path) << c.text;
    }
}

TEST_F(SampRegistry, ASecondFolderReplacesTheFirstAndOtherValuesStay)
{
    {
        platform::RegistryKeyOpen key = platform::create_current_user_key(SAMP_REGISTRY_KEY);
        ASSERT_TRUE(key.key);
        // An empty result means success, hence ASSERT_FALSE.
        ASSERT_FALSE(key.key->set_string_value("PlayerName", "Ana"));
    }
    const std::string first = game_folder("first");
    const std::string second = game_folder("second");
    set_path(first);
    set_path(second);

    EXPECT_EQ(registered_path(), second + SEP + "gta_sa.exe");
    EXPECT_EQ(platform::read_current_user_string(SAMP_REGISTRY_KEY, "PlayerName").value, "Ana");
}

TEST_F(SampRegistry, AFolderWithoutTheGameRaisesAndLeavesTheRegistryAlone)
{
    const std::string previous = game_folder("previous");
    // Stores a valid path first, so that each refused folder below can be shown to leave it in
    // place.
    set_path(previous);
    scratch.writeFile("samp only/samp.exe", "MZ");

    const std::string cases[] = {
        "  " + scratch.child("samp only") + "/ ",
        scratch.child("no such folder"),
        previous + std::string(1, '\0') + "x", // the game is in the part before U+0000
        "",
        "   ",
    };
    for (const std::string& folder : cases) {
        std::optional<std::string> error;
        EXPECT_EQ(set_path(folder, &error), "") << "nothing printed for " << folder;
        // what() is a terminated string: the folder exactly as passed, up to a U+0000.
        EXPECT_EQ(error, std::string(("Nu am găsit gta_sa.exe în " + folder).c_str())) << "the folder exactly as passed";
        EXPECT_EQ(registered_path(), previous + SEP + "gta_sa.exe");
    }
}

TEST_F(SampRegistry, WithoutTheRegistryFacilityNothingIsCheckedOrWritten)
{
    process_values_for_testing().REGISTRY_AVAILABLE = false;
    std::optional<std::string> error;
    // Both calls share `error`, so it stays empty only if neither raised, the one for the missing
    // folder included.
    EXPECT_EQ(set_path(game_folder("GTA SA"), &error), "");
    EXPECT_EQ(set_path(scratch.child("no such folder"), &error), "");
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(registered_path(), std::nullopt);
}

} // namespace
} // namespace korvane::integration
