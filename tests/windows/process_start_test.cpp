// The process-start service against a real program under Windows: every argument arrives exactly
// as it was given, in the working folder it was given, and failures carry the system's own text.

#include "integration/platform/filesystem.h"
#include "integration/platform/process_start.h"
#include "integration/platform/windows_error.h"
#include "support/environment_guard.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace korvane::platform {
namespace {

using testing::ScratchFolder;

// What the recorder program reports: its process identifier, its working folder, and its arguments
// in the order received.
struct Record {
    unsigned long process = 0;
    std::string folder;
    std::vector<std::string> arguments;
};

// What the recorder wrote, once it has written it.
std::optional<Record> wait_for_record(const std::string& path)
{
    // The recorder runs beside the test, so its file may be missing or half written at first; the
    // loop reads it afresh for up to 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream input(testing::from_utf8(path), std::ios::binary);
        if (input) {
            Record record;
            std::string line;
            bool ended = false;
            while (std::getline(input, line)) {
                // rfind with position 0 tests for a prefix, and substr(4) drops it. An empty
                // argument is the line "arg " and comes back as an empty string.
                if (line.rfind("pid ", 0) == 0)
                    record.process = std::stoul(line.substr(4));
                else if (line.rfind("cwd ", 0) == 0)
                    record.folder = line.substr(4);
                else if (line.rfind("arg ", 0) == 0)
                    record.arguments.push_back(line.substr(4));
                else if (line == "end")
                    ended = true;
            }
            // Without the "end" line the file is incomplete: this attempt's record is dropped and
            // the next one starts empty.
            if (ended)
                return record;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::string recorder()
{
    return executable_folder() + "\\korvane_argument_recorder.exe";
}

TEST(ProcessStartOnWindows, EveryArgumentArrivesExactlyInTheGivenFolder)
{
    const ScratchFolder scratch;
    const std::string folder = scratch.child("GTA San Andreas \u0218tefan");
    ASSERT_FALSE(create_directories(folder));
    const std::string record = scratch.child("record.txt");
    // The started program inherits this variable and learns from it where to write, so it must be
    // set before the start.
    const testing::EnvironmentGuard environment("KORVANE_RECORD_FILE", record);

    // Windows hands a program one command line, which it splits itself, so these values try the
    // quoting rules: blanks, tabs, inner quotes, backslashes before a quote, and an empty
    // argument. "trailing blank\" needs quotes because of its blank, and its last backslash must
    // then be doubled or it would escape the closing quote.
    const std::vector<std::string> arguments{
        "127.0.0.1:7777",
        "-nAna Maria",
        "-nsay\"hi\"",
        "-nback\\\"slash",
        "-ntwo\\\\\"",
        "C:\\trailing\\",
        "trailing blank\\",
        "",
        "tab\tinside",
        "-n\u0218tefan \u00e9\u00e8 \u4e2d",
        "plain\\back\\slashes",
    };
    const StartedProcess started = start_process(recorder(), arguments, folder);
    ASSERT_FALSE(started.error);
    const std::optional<Record> received = wait_for_record(record);
    ASSERT_TRUE(received) << "the program never recorded what it received";
    EXPECT_EQ(received->process, started.id) << "the identifier handed back is the started program's";
    EXPECT_EQ(received->arguments, arguments);
    EXPECT_EQ(received->folder, folder);
}

TEST(ProcessStartOnWindows, MissingProgramAndFolderGiveTheSystemsText)
{
    const ScratchFolder scratch;
    // The working folder exists here, so the missing program alone causes the error; its message
    // must equal the system's text for code 2, file not found.
    const std::error_code missingProgram = start_process(scratch.child("samp.exe"), {"x"}, scratch.path()).error;
    EXPECT_EQ(missingProgram, windows_error(WindowsError::FileNotFound));
    EXPECT_EQ(missingProgram.message(), windows_error_description(2));
    EXPECT_FALSE(missingProgram.message().empty());

    // The reverse case: the program exists and the working folder does not, which must give a
    // different error from the one above.
    const std::error_code missingFolder = start_process(recorder(), {}, scratch.child("gone")).error;
    EXPECT_EQ(missingFolder, windows_error(WindowsError::InvalidDirectory));
    EXPECT_FALSE(missingFolder.message().empty());
}

} // namespace
} // namespace korvane::platform
