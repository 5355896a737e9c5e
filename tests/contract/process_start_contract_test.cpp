// Starting a program: what both backends answer for a program or a working folder that is not
// there, the hold on a started process, and the command line they build. A real start is checked
// under Windows against a program that records what it received (tests/windows).

#include "integration/platform/filesystem.h"
#include "integration/platform/process_start.h"
#include "integration/platform/processes.h"
#include "integration/platform/windows_error.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#ifndef _WIN32
#include "integration/platform/standin/processes_control.h"
#endif

namespace korvane::platform {
namespace {

using testing::ScratchFolder;

bool listed(ProcessId id)
{
    bool found = false;
    static_cast<void>(walk_processes([id, &found](const ProcessEntry& process) {
        found = process.id == id;
        return !found;
    }));
    return found;
}

// Whether `happened` comes true within a while: the system finishes with a process in its own time.
template <typename Condition>
bool within_a_while(Condition happened)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!happened()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Lets a started program end: this test program, run for no test, ends by itself on Windows; the
// stand-in's program ends when told to.
bool let_exit(ProcessId id)
{
#ifdef _WIN32
    return within_a_while([id] { return !listed(id); });
#else
    standin::remove_process(id);
    return !listed(id);
#endif
}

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

// Whether the system still knows the process `id`, waiting a while for it to forget it: Windows
// lets go of an exited process's object a little after its last handle closes.
bool still_known_after_a_while(ProcessId id)
{
    return !within_a_while([id] { return !query_process_creation_time(id); });
}

// While the hold lasts, the process that has exited is still the one its identifier names: its
// creation time stays readable, so no other process can have taken the identifier over. A process
// let go of at once is forgotten when it exits.
TEST(ProcessStartContract, AHoldKeepsAnExitedProcessItsIdentifierUntilItIsLetGo)
{
    const ScratchFolder scratch;
    StartedProcess held = start_process(existing_program(scratch), {"--gtest_filter=-*"}, scratch.path());
    StartedProcess unheld = start_process(existing_program(scratch), {"--gtest_filter=-*"}, scratch.path());
    ASSERT_FALSE(held.error);
    ASSERT_FALSE(unheld.error);
    ASSERT_TRUE(held.hold.held());
    ASSERT_TRUE(unheld.hold.held());
    const std::optional<ProcessCreationTime> created = query_process_creation_time(held.id);
    ASSERT_TRUE(created);
    unheld.hold.release();
    EXPECT_FALSE(unheld.hold.held());

    ASSERT_TRUE(let_exit(held.id));
    ASSERT_TRUE(let_exit(unheld.id));
    EXPECT_FALSE(still_known_after_a_while(unheld.id));
    EXPECT_EQ(query_process_creation_time(held.id), created);

    ProcessHold moved = std::move(held.hold);
    EXPECT_FALSE(held.hold.held());
    ASSERT_TRUE(moved.held());
    EXPECT_EQ(query_process_creation_time(held.id), created);
    moved.release();
    EXPECT_FALSE(moved.held());
    EXPECT_FALSE(still_known_after_a_while(held.id));
}

TEST(ProcessStartContract, AFailedStartHoldsNothing)
{
    const ScratchFolder scratch;
    EXPECT_FALSE(start_process(scratch.child("absent.exe"), {}, scratch.path()).hold.held());
    EXPECT_FALSE(start_process(existing_program(scratch), {}, scratch.child("no such folder")).hold.held());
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
