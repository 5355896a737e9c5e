/*
 * Checks how the state of a game folder is judged from the files in it. A table of folder layouts
 * runs through detail::cleo_status_of; each row gets a fixture of its own, builds its files there
 * and is compared with the whole result it expects. The rows that differ only in the two script
 * copies are built by with_scripts. Two more tests cover the paths carried in the result and
 * folder text that is blank. Setup has to run before the status is taken, and whatever it returns
 * has to stay alive during that call.
 */
#include "integration/core/cleo_status.h"

#include "support/cleo_fixture.h"
#include "support/held_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvane::integration {
namespace {

using korvane::testing::CleoFixture;
using korvane::testing::compiled_script;
using korvane::testing::HeldFile;
using korvane::testing::SOURCE_TEXT_SCRIPT;

using Strings = std::vector<std::string>;

// The two flags are independent of each other, and the table holds all four combinations: an
// installed script without a valid program's copy, for instance, is runtime_ready but not
// can_install.
struct Row {
    const char* what;
    // Builds the row's folder; may return something to keep alive while the status is taken.
    std::function<std::shared_ptr<void>(const CleoFixture&)> setup;
    CleoState state;
    // Compared as a sequence, so the order of the names counts, and so does the backslash in names
    // below CLEO.
    Strings missing;
    bool runtime_ready;
    bool can_install;
    const char* message;
};

// For rows that hold nothing open while the status is taken. Its return type also gives the
// lambdas theirs, so they need not spell it out.
std::shared_ptr<void> nothing()
{
    return nullptr;
}

const char* const SELECT = "Select a valid GTA folder.";
const char* const NOT_GTA = "The selected folder is not a valid GTA SA/SA:MP installation.";
const char* const UNAVAILABLE = "CLEO Korvane is unavailable; timer login will be used.";
const char* const CAN_INSTALL = "The Korvane script can be installed.";
const char* const UNVERIFIED = "CLEO Korvane is installed and will be used automatically.";

// A folder with the game files and the requirements, the given program's copy and installed script.
std::function<std::shared_ptr<void>(const CleoFixture&)> with_scripts(
    std::optional<std::string> bundled, std::optional<std::string> installed)
{
    // Captured by value: the returned function is called later, from the test's loop, when the
    // parameters of with_scripts no longer exist.
    return [bundled, installed](const CleoFixture& f) -> std::shared_ptr<void> {
        f.add_game_and_requirements();
        // An empty optional leaves the file out altogether, which is another case than a file
        // whose content is no compiled script.
        if (bundled)
            f.add_bundled_script(*bundled);
        if (installed)
            f.add("CLEO/korvane.cs", *installed);
        return nullptr;
    };
}

TEST(CleoStatus, EachOutcomeInTheOrderOfTheChecks)
{
    const Row rows[] = {
        {"the folder does not exist", [](const CleoFixture&) { return nothing(); }, CleoState::invalid_folder, {},
            false, false, SELECT},
        {"a file in place of the folder",
            [](const CleoFixture& f) {
                f.scratch.writeFile("GTA San Andreas", "x");
                return nothing();
            },
            CleoState::invalid_folder, {}, false, false, SELECT},
        {"samp.exe without gta_sa.exe",
            [](const CleoFixture& f) {
                // The requirements are in place, yet the state is still invalid_folder: one
                // missing game file is enough to decide it.
                f.add("samp.exe");
                f.add_requirements();
                return nothing();
            },
            CleoState::invalid_folder, {"gta_sa.exe"}, false, false, NOT_GTA},
        {"neither game file",
            [](const CleoFixture& f) {
                // Some file has to be there for the folder to exist; otherwise this would repeat
                // the first row and expect SELECT. The CLEO requirements are absent too, but only
                // the two game files are listed, because the later check's names are not added
                // once this one has failed.
                f.add("readme.txt");
                return nothing();
            },
            CleoState::invalid_folder, {"gta_sa.exe", "samp.exe"}, false, false, NOT_GTA},
        {"a sub-folder named gta_sa.exe",
            [](const CleoFixture& f) {
                // The file inside makes gta_sa.exe a folder. A name that merely exists is not
                // enough; it still counts as missing.
                f.add("gta_sa.exe/inside");
                f.add("samp.exe");
                return nothing();
            },
            CleoState::invalid_folder, {"gta_sa.exe"}, false, false, NOT_GTA},
        {"all three requirements missing, the program's copy valid",
            [](const CleoFixture& f) {
                // Both scripts are valid and equal, which is the ready state in a complete folder.
                // Here the missing requirements decide first, and can_install stays false although
                // there is a copy to install from.
                f.add_game_files();
                f.add_bundled_script(compiled_script());
                f.add("CLEO/korvane.cs", compiled_script());
                return nothing();
            },
            CleoState::missing_requirements, {"CLEO.asi", "SAMPFUNCS.asi", "CLEO\\IniFiles.cleo"}, false, false,
            UNAVAILABLE},
        {"SAMPFUNCS missing and IniFiles.cleo a folder",
            [](const CleoFixture& f) {
                f.add_game_files();
                f.add("CLEO.asi");
                f.add("CLEO/IniFiles.cleo/inside");
                return nothing();
            },
            CleoState::missing_requirements, {"SAMPFUNCS.asi", "CLEO\\IniFiles.cleo"}, false, false, UNAVAILABLE},
        {"no script installed", with_scripts(compiled_script(), std::nullopt), CleoState::missing_script, {}, false,
            true, CAN_INSTALL},
        {"source text installed", with_scripts(compiled_script(), std::string(SOURCE_TEXT_SCRIPT)),
            CleoState::missing_script, {}, false, true, CAN_INSTALL},
        {"the installed script cannot be read",
            [](const CleoFixture& f) -> std::shared_ptr<void> {
                // The installed script is complete and equal to the program's copy, so only the
                // exclusive hold separates this row from the ready one. A script that cannot be
                // read counts as not installed. The hold is handed back to the loop, as it would
                // end with this lambda if it were a local object.
                with_scripts(compiled_script(), compiled_script())(f);
                return std::make_shared<HeldFile>(f.in_folder("CLEO/korvane.cs"), HeldFile::Sharing::exclusive);
            },
            CleoState::missing_script, {}, false, true, CAN_INSTALL},
        {"nothing installed and no program's copy", with_scripts(std::nullopt, std::nullopt),
            CleoState::bundle_missing, {}, false, false,
            "The compiled korvane.cs file is not included in the application resources."},
        {"installed, the program's copy source text", with_scripts(std::string(SOURCE_TEXT_SCRIPT), compiled_script()),
            CleoState::ready_unverified, {}, true, false, UNVERIFIED},
        {"installed, no program's copy", with_scripts(std::nullopt, compiled_script()), CleoState::ready_unverified,
            {}, true, false, UNVERIFIED},
        {"installed and identical", with_scripts(compiled_script(), compiled_script()), CleoState::ready, {}, true,
            true, "CLEO Korvane is installed and up to date."},
        {"installed and different", with_scripts(compiled_script('b'), compiled_script('a')), CleoState::outdated,
            {}, true, true, "A different Korvane script is installed."},
    };
    for (const Row& row : rows) {
        const CleoFixture fixture;
        // Declared after the fixture and therefore destroyed before it, so that a held file is
        // released before the fixture is torn down.
        const std::shared_ptr<void> keep = row.setup(fixture);
        const CleoStatus status = detail::cleo_status_of(fixture.paths());
        // The names are compared instead of the enum values so that a failure prints something
        // readable.
        EXPECT_EQ(cleo_state_name(status.state), cleo_state_name(row.state)) << row.what;
        EXPECT_EQ(status.missing, row.missing) << row.what;
        EXPECT_EQ(status.runtime_ready, row.runtime_ready) << row.what;
        EXPECT_EQ(status.can_install, row.can_install) << row.what;
        EXPECT_EQ(status.message, row.message) << row.what;
    }
}

TEST(CleoStatus, CarriesTheFoldersPathsAndWritesNothing)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script());
    const CleoPaths paths = fixture.paths();

    const CleoStatus status = detail::cleo_status_of(paths);
    EXPECT_EQ(status.gta_folder, paths.gta_folder);
    EXPECT_EQ(status.samp_exe, paths.samp_exe);
    EXPECT_EQ(status.signal_file, paths.signal_file);
    EXPECT_EQ(status.bundled_script, paths.bundled_script);
    // IniFiles.cleo came with the requirements. Although a valid program's copy was at hand and
    // the script could have been installed, neither korvane.cs nor a signal file has appeared
    // beside it.
    EXPECT_EQ(fixture.cleo_folder_names(), Strings{"IniFiles.cleo"}) << "looking creates no file";
}

TEST(CleoStatus, NoFolderTextGivesEmptyPathsAndTheFirstMessage)
{
    for (const char* text : {"", "   ", "\t \r\n"}) {
        // Goes through the public function, which takes folder text and works out the paths
        // itself, whereas the other tests pass in finished CleoPaths. Blank text leaves the paths
        // that depend on the folder empty, but not the one to the program's own copy.
        const CleoStatus status = get_cleo_korvane_status(text);
        EXPECT_EQ(status.state, CleoState::invalid_folder) << '"' << text << '"';
        EXPECT_EQ(status.message, SELECT);
        EXPECT_TRUE(status.missing.empty());
        EXPECT_EQ(status.gta_folder, "");
        EXPECT_EQ(status.installed_script, "");
        EXPECT_EQ(status.signal_file, "");
        EXPECT_FALSE(status.bundled_script.empty()) << "the program's copy always has a path";
    }
}

} // namespace
} // namespace korvane::integration
