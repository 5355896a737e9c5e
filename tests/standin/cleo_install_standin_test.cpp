/*
 * Runs the script install and the status check on a game folder built by the fixture, while chosen
 * file operations fail, and compares the result, the message, the backup and the files left
 * behind. The program's script is compiled_script('p') and the installed one starts as
 * compiled_script('o'), so the content of a file tells where it came from. Failures are armed with
 * fail_next before the call under test, by operation, path fragment and error. They live outside
 * the fixture, so reset_file_operations has to clear them between tests and between table rows.
 */
#include "integration/core/cleo_install.h"
#include "integration/core/cleo_status.h"
#include "integration/platform/file_operations.h"
#include "integration/platform/standin/file_operations_control.h"

#include "support/cleo_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

// Installs that meet a failure only the stand-in can arrange: a full disk, a refused step, a file
// changed by someone else between the replace and the verification, a script that passes the
// first look but cannot be read in full.

namespace korvane::integration {
namespace {

namespace fs = std::filesystem;
namespace standin = platform::standin;
using korvane::testing::CleoFixture;
using korvane::testing::compiled_script;
using Strings = std::vector<std::string>;

// The fixed install seams make the first backup name predictable, so whole paths and folder
// listings can be compared.
const std::string BACKUP(korvane::testing::FIXED_BACKUP_NAME);

// Expected both for permission_denied and for a replace refused with device_or_resource_busy. A
// full disk instead gives the general sentence followed by the system's error text.
constexpr const char* ACCESS_DENIED =
    "The application cannot write to the GTA folder. Run it as administrator or move the game to a writable folder.";

class CleoInstallOnStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::reset_file_operations();
        fixture.add_game_and_requirements();
        fixture.add_bundled_script(compiled_script('p'));
        fixture.add("CLEO/korvane.cs", compiled_script('o'));
    }
    void TearDown() override { standin::reset_file_operations(); }

    CleoInstallResult install() const
    {
        // Goes through the detail function because that one accepts the seams that fix the backup
        // name.
        return detail::install_cleo_korvane(fixture.paths(), korvane::testing::fixed_install_seams());
    }

    std::string backup_path() const { return fixture.in_folder("CLEO/" + BACKUP); }

    CleoFixture fixture;
};

TEST_F(CleoInstallOnStandIn, AFailedCopyToTheTemporaryFileLeavesTheScriptAndNoTemporaryFile)
{
    // The backup is written before the temporary file, so this failure comes when the backup
    // already exists and the installed script has not been touched.
    standin::fail_next(standin::FileOperation::copy, ".tmp", std::make_error_code(std::errc::no_space_on_device));

    const CleoInstallResult result = install();
    EXPECT_FALSE(result.success);
    // The system's error text differs between platforms, so the expected message is built from the
    // same error code rather than written out.
    EXPECT_EQ(result.message, "CLEO Korvane could not be installed: "
            + std::make_error_code(std::errc::no_space_on_device).message());
    EXPECT_EQ(result.backup_path, backup_path());
    EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('o'));
    EXPECT_EQ(fixture.content("CLEO/" + BACKUP), compiled_script('o'));
    // The whole listing is compared, so a leftover temporary file would fail the test.
    EXPECT_EQ(fixture.cleo_folder_names(), (Strings{"IniFiles.cleo", BACKUP, "korvane.cs"}));
}

TEST_F(CleoInstallOnStandIn, EachRefusedStepGivesItsMessageAndTheBackupChosenSoFar)
{
    struct Case {
        const char* what;
        standin::FileOperation operation;
        const char* target;
        std::errc error;
        std::string message;
        Strings names_after;
        int failures = 1; // a denied copy is tried again as a content copy
    };
    const std::string diskFull = std::make_error_code(std::errc::no_space_on_device).message();
    // The rows follow the order of the install: backup, temporary file, replace. A backup that
    // failed leaves no file, so BACKUP is in names_after only from the third row on.
    const Case cases[] = {
        {"the backup copy denied", standin::FileOperation::copy, ".cs.bak", std::errc::permission_denied,
            ACCESS_DENIED, {"IniFiles.cleo", "korvane.cs"}, 2},
        {"the backup copy on a full disk", standin::FileOperation::copy, ".cs.bak", std::errc::no_space_on_device,
            "CLEO Korvane could not be installed: " + diskFull, {"IniFiles.cleo", "korvane.cs"}},
        {"the temporary file denied", standin::FileOperation::create_exclusively, ".tmp",
            std::errc::permission_denied, ACCESS_DENIED, {"IniFiles.cleo", BACKUP, "korvane.cs"}},
        {"the replace refused as a sharing violation", standin::FileOperation::replace, "korvane.cs",
            std::errc::device_or_resource_busy, ACCESS_DENIED, {"IniFiles.cleo", BACKUP, "korvane.cs"}},
    };
    for (const Case& c : cases) {
        // Each row needs its own folder: a backup left by an earlier row would show up in the
        // listing and take the first free backup name.
        const CleoFixture fresh;
        fresh.add_game_and_requirements();
        fresh.add_bundled_script(compiled_script('p'));
        fresh.add("CLEO/korvane.cs", compiled_script('o'));
        standin::reset_file_operations();
        // One armed failure stops one attempt. The first row arms two, for the plain copy and for
        // the content copy that follows a denial; with one, the second attempt would go through
        // and the install would continue.
        for (int i = 0; i < c.failures; ++i)
            standin::fail_next(c.operation, c.target, std::make_error_code(c.error));

        const CleoInstallResult result = detail::install_cleo_korvane(fresh.paths(), korvane::testing::fixed_install_seams());
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        // The path is the name that was chosen, reported even in the first two rows, where no file
        // of that name was left.
        EXPECT_EQ(result.backup_path, fresh.in_folder("CLEO/" + BACKUP)) << c.what;
        EXPECT_EQ(fresh.content("CLEO/korvane.cs"), compiled_script('o')) << c.what;
        EXPECT_EQ(fresh.cleo_folder_names(), c.names_after) << c.what;
    }
}

TEST_F(CleoInstallOnStandIn, ADeniedCopyFallsBackToContentThenTimesAndAttribute)
{
    const fs::path bundled = korvane::testing::from_utf8(fixture.bundled_script());
    // Three days back, so that a file which merely got the time of its writing cannot pass the
    // comparison at the end.
    const fs::file_time_type modified = fs::last_write_time(bundled) - std::chrono::hours(72);
    fs::last_write_time(bundled, modified);
    // Only the first attempt is denied. The content copy then succeeds, and since writing content
    // gives a file a new time, the old time has to be set separately.
    standin::fail_next(standin::FileOperation::copy, ".tmp", std::make_error_code(std::errc::permission_denied));

    const CleoInstallResult result = install();
    EXPECT_TRUE(result.success) << result.message;
    EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('p'));
    EXPECT_EQ(fs::last_write_time(korvane::testing::from_utf8(fixture.in_folder("CLEO/korvane.cs"))), modified);
}

TEST_F(CleoInstallOnStandIn, AFileChangedBeforeTheVerificationFailsItAndStays)
{
    struct Case {
        const char* what;
        std::string written_meanwhile;
        const char* sentence;
    };
    // Each row meets a different check. The source text differs from the program's script too, yet
    // gets the compiled-file sentence, so that test comes before the comparison of contents.
    const Case cases[] = {
        {"other compiled bytes", compiled_script('x'), "The copied file failed integrity verification."},
        {"source text", std::string(korvane::testing::SOURCE_TEXT_SCRIPT),
            "The copied CLEO script is not a valid compiled file."},
    };
    for (const Case& c : cases) {
        const std::string content = c.written_meanwhile;
        // The hook runs inside install, after the replace and before the verification. It holds
        // its own copy of the content, and a false result from write_file means the write
        // succeeded.
        standin::after_next_replace([content](const std::string& destination) {
            ASSERT_FALSE(platform::write_file(destination, content));
        });

        const CleoInstallResult result = install();
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_EQ(result.message, std::string("CLEO Korvane could not be installed: ") + c.sentence) << c.what;
        // Only the presence of a path is checked: the rows share one fixture, so the second
        // install finds the first one's backup name taken.
        EXPECT_TRUE(result.backup_path) << c.what;
        EXPECT_EQ(fixture.content("CLEO/korvane.cs"), c.written_meanwhile) << c.what << ": nothing is rolled back";
    }
}

// Both scripts pass the compiled-script test (their first read) and then fail the read of their
// digest: two failed digests are no match.
TEST_F(CleoInstallOnStandIn, ScriptsWhoseDigestsCannotBeReadAreNeverTakenForIdentical)
{
    const std::error_code ioError = std::make_error_code(std::errc::io_error);
    // Both scripts now have the same bytes, so with readable digests they would count as
    // identical.
    fixture.add("CLEO/korvane.cs", compiled_script('p'));
    {
        // Status: the test of each script, then the installed script's digest, then the program's.
        standin::fail_next(standin::FileOperation::read, "CLEO/korvane.cs", ioError, 1);
        // The last argument is the number of reads that pass before the failure: with 1, the
        // compiled-script test gets its read and the digest does not.
        standin::fail_next(standin::FileOperation::read, "resources/cleo/korvane.cs", ioError, 1);
        const CleoStatus status = detail::cleo_status_of(fixture.paths());
        // Comparing the names makes a failed check print readable states.
        EXPECT_EQ(cleo_state_name(status.state), cleo_state_name(CleoState::outdated));
        EXPECT_EQ(status.message, "A different Korvane script is installed.");
        EXPECT_TRUE(status.runtime_ready);
        EXPECT_TRUE(status.can_install);
    }
    {
        // Install: the status's reads, the program's copy tested again, then the two digests that
        // would have found the script up to date. Failing, they let the install go on.
        standin::reset_file_operations();
        // The status takes two reads of the installed script, its test and its digest, so the
        // third read, the install's own digest, is the one that fails.
        standin::fail_next(standin::FileOperation::read, "CLEO/korvane.cs", ioError, 2);
        // One more than above, because the program's copy is tested again: test, digest and second
        // test pass, and the fourth read fails.
        standin::fail_next(standin::FileOperation::read, "resources/cleo/korvane.cs", ioError, 3);
        const CleoInstallResult result = install();
        EXPECT_TRUE(result.success) << result.message;
        EXPECT_EQ(result.message, "CLEO Korvane was installed successfully.");
        EXPECT_EQ(result.backup_path, backup_path());
        // Old and new content are equal here, so it is the existence of the backup that shows the
        // install did not stop at "up to date".
        EXPECT_EQ(fixture.content("CLEO/" + BACKUP), compiled_script('p'));
        EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('p'));
    }
}

TEST_F(CleoInstallOnStandIn, AReadOnlyInstalledScriptIsRepairedAndItsBackupKeepsTheAttribute)
{
    // Windows refuses to replace a read-only file, and the stand-in does too, even as root.
    ASSERT_FALSE(platform::set_read_only(fixture.in_folder("CLEO/korvane.cs"), true));
    const CleoInstallResult result = install();
    EXPECT_TRUE(result.success) << result.message;
    EXPECT_EQ(fixture.content("CLEO/korvane.cs"), compiled_script('p'));
    EXPECT_FALSE(platform::is_read_only(fixture.in_folder("CLEO/korvane.cs")));
    EXPECT_EQ(fixture.content("CLEO/" + BACKUP), compiled_script('o'));
    // The backup takes over the attribute of the script it was copied from, while the newly
    // installed script is writable.
    EXPECT_TRUE(platform::is_read_only(backup_path()));
}

TEST_F(CleoInstallOnStandIn, AReadOnlyScriptThatCannotBeReplacedStaysAsItWas)
{
    struct Case {
        const char* what;
        standin::FileOperation operation;
        std::errc error;
        std::string message;
    };
    // The first row stops before the replace. In the second the attribute is already cleared when
    // the replace is refused, so the install has to set it again.
    const Case cases[] = {
        {"the attribute cannot be cleared", standin::FileOperation::set_attributes, std::errc::permission_denied,
            "CLEO Korvane could not be installed: The installed korvane.cs is read-only, and its read-only "
            "attribute could not be cleared."},
        {"the replace is refused after the attribute was cleared", standin::FileOperation::replace,
            std::errc::device_or_resource_busy, ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        const CleoFixture fresh;
        fresh.add_game_and_requirements();
        fresh.add_bundled_script(compiled_script('p'));
        fresh.add("CLEO/korvane.cs", compiled_script('o'));
        ASSERT_FALSE(platform::set_read_only(fresh.in_folder("CLEO/korvane.cs"), true));
        standin::reset_file_operations();
        // Armed only after the script was made read-only, since the first row's failure is meant
        // for the install's attempt to clear the attribute, not for this setup.
        standin::fail_next(c.operation, "korvane.cs", std::make_error_code(c.error));

        const CleoInstallResult result = detail::install_cleo_korvane(fresh.paths(), korvane::testing::fixed_install_seams());
        EXPECT_FALSE(result.success) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_EQ(fresh.content("CLEO/korvane.cs"), compiled_script('o')) << c.what;
        // In the second row this holds only if the attribute was put back after the refused
        // replace.
        EXPECT_TRUE(platform::is_read_only(fresh.in_folder("CLEO/korvane.cs"))) << c.what;
        EXPECT_EQ(fresh.cleo_folder_names(), (Strings{"IniFiles.cleo", BACKUP, "korvane.cs"})) << c.what;
    }
}

TEST_F(CleoInstallOnStandIn, ABackupNameTakenByAnotherInstallMeanwhileIsNeverOverwritten)
{
    // Another install creates the first free name between this one's look and its write.
    const std::string taken = backup_path();
    // Only the error is simulated and no file appears under the first name, which lets the last
    // check show that this install wrote nothing there.
    standin::fail_next(standin::FileOperation::create_exclusively, BACKUP, std::make_error_code(std::errc::file_exists));

    const CleoInstallResult result = install();
    EXPECT_TRUE(result.success) << result.message;
    // A taken name leads to the next candidate, the same stamp with "-2" added, instead of a
    // failed install.
    const std::string second = fixture.in_folder("CLEO/korvane.backup-20240102-030405-2.cs.bak");
    EXPECT_EQ(result.backup_path, second);
    EXPECT_EQ(fixture.content("CLEO/korvane.backup-20240102-030405-2.cs.bak"), compiled_script('o'));
    EXPECT_FALSE(platform::regular_file_size(taken)) << "the other install's name was left to it";
}

} // namespace
} // namespace korvane::integration
