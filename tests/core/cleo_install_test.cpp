/*
 * Drives the installer through whole runs on a fixture's game folder and compares the result, its
 * message and the files left behind. The local install() hands over the fixture's paths together
 * with seams that make backup and temporary names predictable. The table covers refusals and plain
 * successes. The tests after it cover name clashes, read-only and held files, and what remains
 * after a failure. The last one calls the public function, which finds the program's copy by
 * itself.
 */
#include "integration/core/cleo_install.h"
#include "integration/platform/file_operations.h"

#include "support/cleo_fixture.h"
#include "support/held_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace korvane::integration {
namespace {

namespace fs = std::filesystem;
using korvane::testing::CleoFixture;
using korvane::testing::compiled_script;
using korvane::testing::fixed_install_seams;
using korvane::testing::HeldFile;
using korvane::testing::SOURCE_TEXT_SCRIPT;
using Strings = std::vector<std::string>;

// The name that the first backup gets under the fixed seams. A second backup in the same folder
// gets a different one.
const std::string BACKUP(korvane::testing::FIXED_BACKUP_NAME);

constexpr const char* INSTALLED = "CLEO Korvane was installed successfully.";
// The message is compared as a whole, so any change to its wording in the installer has to be
// repeated here.
constexpr const char* ACCESS_DENIED =
    "The application cannot write to the GTA folder. Run it as administrator or move the game to a writable folder.";
constexpr const char* NO_RESOURCE = "The application does not contain a valid compiled korvane.cs resource.";

// The default seams suit a test that makes one run and needs no particular temporary name. Tests
// that depend on the names drawn pass their own.
CleoInstallResult install(const CleoFixture& fixture, const detail::InstallSeams& seams = fixed_install_seams())
{
    return detail::install_cleo_korvane(fixture.paths(), seams);
}

// One run of the installer: how the folder is prepared, what the call must answer and what must be
// on disk afterwards. Each setup works on an empty fixture, so a row has to add everything it
// relies on.
struct Row {
    const char* what;
    std::function<void(const CleoFixture&)> setup;
    bool success;
    std::string message;
    // nullopt means that no backup may be reported. backup_content is then not looked at.
    std::optional<std::string> backup; // file name in the CLEO folder
    // "<missing>" is what the fixture gives as the content of a file that does not exist, which
    // keeps it apart from an empty file.
    std::string installed;             // korvane.cs afterwards
    std::string backup_content;
    // Compared as an ordered list, so the names must stand in the order the fixture returns them:
    // "korvane.backup-..." comes before "korvane.cs".
    Strings names_after;               // the CLEO folder afterwards: no temporary file, nothing else
};

TEST(CleoInstall, EachOutcomeWhenNothingFails)
{
    const std::string program = compiled_script('p');
    const std::string old = compiled_script('o');
    const Row rows[] = {
        {"no folder", [](const CleoFixture&) {}, false, "Select a valid GTA folder.", std::nullopt, "<missing>", "", {}},
        {"no game files",
            [](const CleoFixture& f) {
                // samp.exe alone does not make a valid installation. The requirements are present,
                // so the refusal cannot be blamed on them.
                f.add("samp.exe");
                f.add_requirements();
            },
            false, "The selected folder is not a valid GTA SA/SA:MP installation.", std::nullopt, "<missing>", "",
            {"IniFiles.cleo"}},
        {"all three requirements missing",
            [&](const CleoFixture& f) {
                f.add_game_files();
                // With a valid program's copy in place, the missing requirements are the one thing
                // left to refuse.
                f.add_bundled_script(program);
            },
            false, "Missing requirements: CLEO.asi, SAMPFUNCS.asi, CLEO\\IniFiles.cleo", std::nullopt, "<missing>", "",
            {}},
        {"no program's copy, nothing installed",
            [](const CleoFixture& f) { f.add_game_and_requirements(); },
            false, NO_RESOURCE, std::nullopt, "<missing>", "", {"IniFiles.cleo"}},
        {"no valid program's copy, a script installed",
            [&](const CleoFixture& f) {
                f.add_game_and_requirements();
                // The program's copy exists but is source text, which is refused just like an
                // absent one. The script already installed must survive without a backup being
                // made.
                f.add_bundled_script(SOURCE_TEXT_SCRIPT);
                f.add("CLEO/korvane.cs", old);
            },
            false, NO_RESOURCE, std::nullopt, old, "", {"IniFiles.cleo", "korvane.cs"}},
        {"already up to date",
            [&](const CleoFixture& f) {
                f.add_game_and_requirements();
                f.add_bundled_script(program);
                // Identical content is a success that writes nothing: no backup appears and the
                // message differs from that of a real installation.
                f.add("CLEO/korvane.cs", program);
            },
            true, "CLEO Korvane is already installed and up to date.", std::nullopt, program, "",
            {"IniFiles.cleo", "korvane.cs"}},
        {"nothing installed yet",
            [&](const CleoFixture& f) {
                f.add_game_and_requirements();
                f.add_bundled_script(program);
            },
            true, INSTALLED, std::nullopt, program, "", {"IniFiles.cleo", "korvane.cs"}},
        {"source text installed",
            [&](const CleoFixture& f) {
                f.add_game_and_requirements();
                f.add_bundled_script(program);
                // Even a file that is no compiled script is backed up before it is replaced, so a
                // user's own text is not lost.
                f.add("CLEO/korvane.cs", SOURCE_TEXT_SCRIPT);
            },
            true, INSTALLED, BACKUP, program, std::string(SOURCE_TEXT_SCRIPT), {"IniFiles.cleo", BACKUP, "korvane.cs"}},
        {"another script installed",
            [&](const CleoFixture& f) {
                f.add_game_and_requirements();
                f.add_bundled_script(program);
                f.add("CLEO/korvane.cs", old);
            },
            true, INSTALLED, BACKUP, program, old, {"IniFiles.cleo", BACKUP, "korvane.cs"}},
    };
    for (const Row& row : rows) {
        // A new fixture for each row keeps files of one run, backups above all, from changing the
        // outcome of the next.
        const CleoFixture fixture;
        row.setup(fixture);
        const CleoInstallResult result = install(fixture);
        EXPECT_EQ(result.success, row.success) << row.what;
        EXPECT_EQ(result.message, row.message) << row.what;
        // The row holds a bare file name while the result carries the full path, so the name is
        // joined to the fixture's folder before comparing.
        EXPECT_EQ(result.backup_path,
            row.backup ? std::optional<std::string>(fixture.in_folder("CLEO/" + *row.backup)) : std::nullopt)
            << row.what;
        EXPECT_EQ(fixture.content("CLEO/korvane.cs"), row.installed) << row.what;
        if (row.backup) {
            EXPECT_EQ(fixture.content("CLEO/" + *row.backup), row.backup_content) << row.what;
        }
        EXPECT_EQ(fixture.cleo_folder_names(), row.names_after) << row.what;
    }
}

TEST(CleoInstall, TheBackupIsACopyWithTheReplacedFilesTime)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('p'));
    fixture.add("CLEO/korvane.cs", compiled_script('o'));
    const fs::path installed = korvane::testing::from_utf8(fixture.in_folder("CLEO/korvane.cs"));
    // Two days back is far enough that a backup stamped with the time of copying could not match
    // by chance.
    const fs::file_time_type modified = fs::last_write_time(installed) - std::chrono::hours(48);
    fs::last_write_time(installed, modified);

    const CleoInstallResult result = install(fixture);
    ASSERT_TRUE(result.success) << result.message;
    ASSERT_TRUE(result.backup_path);
    EXPECT_EQ(fs::last_write_time(korvane::testing::from_utf8(*result.backup_path)), modified);
}

TEST(CleoInstall, TwoBackupsInTheSameSecondKeepBothReplacedFiles)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('p'));
    fixture.add("CLEO/korvane.cs", compiled_script('1'));
    // Both runs share these seams, so they arrive at the same time stamp and the second finds its
    // backup name taken.
    const detail::InstallSeams seams = fixed_install_seams();

    const CleoInstallResult first = install(fixture, seams);
    // This must differ from the program's 'p' that the first run installed. Otherwise the second
    // run would report an up-to-date script and make no backup.
    fixture.add("CLEO/korvane.cs", compiled_script('2'));
    const CleoInstallResult second = install(fixture, seams);

    ASSERT_TRUE(first.success && second.success) << first.message << " / " << second.message;
    EXPECT_EQ(first.backup_path, fixture.in_folder("CLEO/korvane.backup-20240102-030405.cs.bak"));
    // The number goes between the time stamp and the extension: 030405.cs.bak is taken, so the
    // next name tried is 030405-2.cs.bak.
    EXPECT_EQ(second.backup_path, fixture.in_folder("CLEO/korvane.backup-20240102-030405-2.cs.bak"));
    EXPECT_EQ(fixture.content("CLEO/korvane.backup-20240102-030405.cs.bak"), compiled_script('1'));
    EXPECT_EQ(fixture.content("CLEO/korvane.backup-20240102-030405-2.cs.bak"), compiled_script('2'));
}

TEST(CleoInstall, AReadOnlyProgramCopyLeavesTheInstalledScriptWritableForTheNextRepair)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('1'));
    // The call returns an error, so false means that the attribute was set.
    ASSERT_FALSE(platform::set_read_only(fixture.bundled_script(), true));

    const CleoInstallResult first = install(fixture);
    ASSERT_TRUE(first.success) << first.message;
    // The attribute must not travel with the copied content, or the next repair would meet a
    // read-only file where it has to write.
    EXPECT_FALSE(platform::is_read_only(fixture.in_folder("CLEO/korvane.cs")));
    EXPECT_TRUE(platform::is_read_only(fixture.bundled_script())) << "the program's copy is left as it is";

    // A newer program version brings another (read-only) copy; the repair replaces the script.
    ASSERT_FALSE(platform::set_read_only(fixture.bundled_script(), false));
    // The read-only mark has to be off before the fixture can overwrite the file. The new content
    // '2' differs from the installed '1', which forces a real replacement.
    fixture.add_bundled_script(compiled_script('2'));
    ASSERT_FALSE(platform::set_read_only(fixture.bundled_script(), true));
    const CleoInstallResult second = install(fixture);
    EXPECT_TRUE(second.success) << second.message;
    EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('2'));
}

TEST(CleoInstall, ATakenTemporaryNameIsNeverOpenedAndAnotherIsDrawn)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('p'));
    fixture.add("CLEO/korvane-taken___.tmp", "someone else's file");

    // The first name drawn belongs to the existing file and the second is free. The stranger's
    // file must keep its content and stay in the folder after the run.
    const CleoInstallResult result = install(fixture, fixed_install_seams({"taken___", "fresh___"}));
    EXPECT_TRUE(result.success) << result.message;
    EXPECT_EQ(fixture.content("CLEO/korvane-taken___.tmp"), "someone else's file");
    EXPECT_EQ(fixture.cleo_folder_names(), (Strings{"IniFiles.cleo", "korvane-taken___.tmp", "korvane.cs"}));
}

TEST(CleoInstall, GivingUpOnTakenNamesIsASystemError)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('p'));
    // This is the temporary name that the default seams lead to, so the run below finds no free
    // one.
    fixture.add("CLEO/korvane-zzzzzzzz.tmp", "taken");

    const CleoInstallResult result = install(fixture);
    EXPECT_FALSE(result.success);
    // The text after the prefix comes from the system and varies by platform, so the test asks
    // only that there is some.
    EXPECT_TRUE(result.message.starts_with("CLEO Korvane could not be installed: ")) << result.message;
    EXPECT_GT(result.message.size(), std::string_view("CLEO Korvane could not be installed: ").size());
    EXPECT_EQ(fixture.content("CLEO/korvane-zzzzzzzz.tmp"), "taken");
}

TEST(CleoInstall, AScriptTheGameHoldsOpenCannotBeReplacedAndNoTemporaryFileStays)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    fixture.add_bundled_script(compiled_script('p'));
    fixture.add("CLEO/korvane.cs", compiled_script('o'));

    CleoInstallResult result;
    {
        // Held this way the script can still be read, which is why the backup succeeds, but it
        // cannot be replaced. The block ends the hold before the files are checked.
        const HeldFile game(fixture.in_folder("CLEO/korvane.cs"));
        result = install(fixture);
    }
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, ACCESS_DENIED);
    // The backup is made before the replacement is tried, so a failed run still reports it and
    // leaves it in the folder.
    EXPECT_EQ(result.backup_path, fixture.in_folder("CLEO/" + BACKUP));
    EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('o'));
    EXPECT_EQ(fixture.content("CLEO/" + BACKUP), compiled_script('o'));
    EXPECT_EQ(fixture.cleo_folder_names(), (Strings{"IniFiles.cleo", BACKUP, "korvane.cs"}));
}

TEST(CleoInstall, TheFolderOperationUsesTheProgramsOwnCopy)
{
    const CleoFixture fixture;
    fixture.add_game_and_requirements();
    // The fixture gets no bundled script here, so success can only come from the copy that the
    // public function looks up itself.
    const CleoInstallResult result = install_cleo_korvane(fixture.folder());
    // The build puts a valid korvane.cs beside the test executable.
    EXPECT_TRUE(result.success) << result.message;
    EXPECT_EQ(fixture.cleo_folder_names(), (Strings{"IniFiles.cleo", "korvane.cs"}));
}

} // namespace
} // namespace korvane::integration
