/*
 * Checks how one folder text typed by a user becomes the full set of paths the integration works
 * with. The text is trimmed, made absolute and normalised first, and the fixed file names are then
 * joined to the result. A blank text gives empty paths instead of paths relative to the working
 * folder. The bundled script does not depend on the text, so it is compared with the resource path
 * in both situations.
 */
#include "integration/core/cleo_paths.h"
#include "integration/core/constants.h"
#include "integration/core/paths.h"

#include "support/environment_guard.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

// The paths of the integration for folder texts as users type them: Windows forms under Wine,
// POSIX forms on the stand-in.

namespace korvane::integration {
namespace {

using korvane::testing::EnvironmentGuard;

// One typed text with the two folders it must lead to. The remaining paths are built on these two,
// so the table does not repeat them.
struct Case {
    const char* what;
    std::string text;
    std::string gta_folder;
    std::string cleo_folder;
};

// Read at run time because the expected result for a relative text depends on where the test is
// started.
std::string working_folder()
{
    return korvane::testing::utf8(std::filesystem::current_path());
}

TEST(CleoPaths, EveryFileOfTheIntegrationForOneFolder)
{
#ifdef _WIN32
    const CleoPaths paths = cleo_korvane_paths("  C:/Games/GTA SA/  ");
    const std::string g = "C:\\Games\\GTA SA";
#else
    const CleoPaths paths = cleo_korvane_paths("  /games/GTA SA/  ");
    const std::string g = "/games/GTA SA";
#endif
    // The names are joined with the platform's own separator, so the same expectations serve both
    // branches above.
    const char s = platform::PATH_SEPARATOR;
    EXPECT_EQ(paths.gta_folder, g);
    EXPECT_EQ(paths.gta_exe, g + s + "gta_sa.exe");
    EXPECT_EQ(paths.samp_exe, g + s + "samp.exe");
    EXPECT_EQ(paths.cleo_asi, g + s + "CLEO.asi");
    EXPECT_EQ(paths.sampfuncs_asi, g + s + "SAMPFUNCS.asi");
    EXPECT_EQ(paths.cleo_folder, g + s + "CLEO");
    EXPECT_EQ(paths.ini_plugin, g + s + "CLEO" + s + "IniFiles.cleo");
    EXPECT_EQ(paths.installed_script, g + s + "CLEO" + s + "korvane.cs");
    EXPECT_EQ(paths.signal_file, g + s + "CLEO" + s + "korvane_signal.ini");
    EXPECT_EQ(paths.bundled_script, resource_path(CLEO_RESOURCE_RELATIVE));
}

TEST(CleoPaths, FolderTextsAreNormalisedBeforeTheNamesAreJoined)
{
    const korvane::testing::ScratchFolder scratch;
    // Points the profile folder at the scratch folder, which gives the "~" row a known answer on
    // any machine.
    const EnvironmentGuard profile("USERPROFILE", scratch.path());
    const std::string cwd = working_folder();
    const char s = platform::PATH_SEPARATOR;
    // In the dot-dot row, the doubled separator and "." drop out and "old" is cancelled by "..",
    // which leaves Games and GTA. A root already ends in a separator, so joining CLEO to it must
    // not add a second one.
    const Case cases[] = {
#ifdef _WIN32
        {"blanks, forward slashes, a trailing slash", "  C:/Games/GTA SA/  ", "C:\\Games\\GTA SA", "C:\\Games\\GTA SA\\CLEO"},
        {"a drive root keeps its separator", "D:\\", "D:\\", "D:\\CLEO"},
        {"doubled separators, dot and dot-dot", "C:\\Games\\\\.\\old\\..\\GTA", "C:\\Games\\GTA", "C:\\Games\\GTA\\CLEO"},
        {"a relative folder", "games\\gta", cwd + "\\games\\gta", cwd + "\\games\\gta\\CLEO"},
        {"the profile folder", "~\\GTA San Andreas", scratch.path() + "\\GTA San Andreas",
            scratch.path() + "\\GTA San Andreas\\CLEO"},
#else
        {"blanks and a trailing slash", "  /games/GTA SA/  ", "/games/GTA SA", "/games/GTA SA/CLEO"},
        {"the root keeps its separator", "/", "/", "/CLEO"},
        {"doubled separators, dot and dot-dot", "/games//./old/../GTA", "/games/GTA", "/games/GTA/CLEO"},
        {"a relative folder", "games/gta", cwd + "/games/gta", cwd + "/games/gta/CLEO"},
        {"the profile folder", "~/GTA San Andreas", scratch.path() + "/GTA San Andreas",
            scratch.path() + "/GTA San Andreas/CLEO"},
#endif
    };
    for (const Case& c : cases) {
        const CleoPaths paths = cleo_korvane_paths(c.text);
        EXPECT_EQ(paths.gta_folder, c.gta_folder) << c.what;
        EXPECT_EQ(paths.cleo_folder, c.cleo_folder) << c.what;
        // The signal file hangs on the normalised CLEO folder, so for the root case the POSIX
        // result is "/CLEO/korvane_signal.ini".
        EXPECT_EQ(paths.signal_file, c.cleo_folder + s + "korvane_signal.ini") << c.what;
    }
}

TEST(CleoPaths, NoFolderGivesNineEmptyPaths)
{
    // The last text is a tab and an ideographic space, so trimming has to know blanks beyond
    // ASCII.
    for (const char* text : {"", "  ", "\t\u3000"}) {
        const CleoPaths paths = cleo_korvane_paths(text);
        // The fields are listed by hand: a new path that depends on the folder has to be added
        // here to be covered.
        for (const std::string* field : {&paths.gta_folder, &paths.gta_exe, &paths.samp_exe, &paths.cleo_asi,
                 &paths.sampfuncs_asi, &paths.cleo_folder, &paths.ini_plugin, &paths.installed_script,
                 &paths.signal_file})
            EXPECT_EQ(*field, "") << '"' << text << '"';
        EXPECT_EQ(paths.bundled_script, resource_path(CLEO_RESOURCE_RELATIVE));
    }
}

} // namespace
} // namespace korvane::integration
