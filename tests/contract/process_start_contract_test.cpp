// Starting a program: what both backends answer for a program or a working folder that is not
// there, and the command line they build. A real start is checked under Windows against a program
// that records what it received (tests/windows).

#include "integration/platform/filesystem.h"
#include "integration/platform/process_start.h"
#include "integration/platform/windows_error.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

using testing::ScratchFolder;

// A program that exists: this test itself on Windows, any file for the stand-in.
std::string existing_program(const ScratchFolder& scratch)
{
#ifdef _WIN32
    static_cast<void>(scratch);
    return executable_folder() + "\\platform_contract_tests.exe";
#else
    scratch.writeFile("program.exe", "x");
    return scratch.child("program.exe");
#endif
}

TEST(ProcessStartContract, MissingProgramAnswersTheSystemsError)
{
    const ScratchFolder scratch;
    const StartedProcess started = start_process(scratch.child("absent.exe"), {"a"}, scratch.path());
    EXPECT_EQ(started.error, windows_error(WindowsError::FileNotFound));
    EXPECT_FALSE(started.error.message().empty());
    EXPECT_EQ(started.id, 0U);
}

TEST(ProcessStartContract, MissingWorkingFolderAnswersTheSystemsError)
{
    const ScratchFolder scratch;
    const std::error_code error = start_process(existing_program(scratch), {}, scratch.child("no such folder")).error;
    EXPECT_EQ(error, windows_error(WindowsError::InvalidDirectory));
    EXPECT_EQ(error.message(), windows_error_description(267));
}

TEST(CommandLineTest, QuotesOnlyWhatNeedsItAndDoublesBackslashesBeforeQuotes)
{
    struct Case {
        std::vector<std::string> elements;
        std::string line;
    };
    const std::vector<Case> cases{
        {{"C:\\GTA\\samp.exe", "127.0.0.1:7777", "-nAna"}, "C:\\GTA\\samp.exe 127.0.0.1:7777 -nAna"},
        {{"-nAna Maria"}, "\"-nAna Maria\""},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a \"\" b"},
        {{"say\"hi\""}, "say\\\"hi\\\""},
        {{"two words \"quoted\""}, "\"two words \\\"quoted\\\"\""},
        {{"back\\\"slash"}, "back\\\\\\\"slash"},
        {{"C:\\Program Files\\"}, "\"C:\\Program Files\\\\\""},
        {{"C:\\plain\\"}, "C:\\plain\\"},
        {{"a\\\\b"}, "a\\\\b"},
        {{"-n\u0218tefan \u00e9"}, "\"-n\u0218tefan \u00e9\""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windows_command_line(c.elements), c.line);
}

} // namespace
} // namespace korvane::platform
