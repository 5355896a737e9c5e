/*
 * Checks the small file through which the game script tells the program whether a dialog is shown.
 * Reset writes fixed content meaning "not shown" and creates folders as needed. Read answers true
 * only when the file can be opened and holds the expected section and value. Neither reports an
 * error: a failed reset leaves what was there, and a failed read counts as false.
 */
#include "integration/core/cleo_signal.h"
#include "integration/platform/file_operations.h"

#include "support/cleo_fixture.h"
#include "support/held_file.h"

#include <gtest/gtest.h>

namespace korvane::integration {
namespace {

using korvane::testing::CleoFixture;
using korvane::testing::HeldFile;
using Strings = std::vector<std::string>;

// Turns bytes into spaced pairs of digits so that a wrong line end is visible in a failure
// message. The cast matters because a negative char shifted right would index before the table.
std::string hex(std::string_view bytes)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!text.empty())
            text.push_back(' ');
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0x0F]);
    }
    return text;
}

constexpr const char* RESET_BYTES = "5B 6B 6F 72 76 61 6E 65 5D 0D 0A "
                                    "64 69 61 6C 6F 67 5F 72 65 61 64 79 20 3D 20 30 0D 0A "
                                    "0D 0A";

TEST(CleoSignal, ResetWritesTheThirtyOneBytesAndCreatesMissingFolders)
{
    const CleoFixture fixture;
    // Nothing was added to the fixture, so this one call has to create the game folder, the CLEO
    // folder and the file.
    reset_cleo_korvane_signal(fixture.folder());
    EXPECT_EQ(hex(fixture.content("CLEO/korvane_signal.ini")), RESET_BYTES) << "the game folder was missing too";
    EXPECT_EQ(fixture.cleo_folder_names(), Strings{"korvane_signal.ini"});
    EXPECT_FALSE(read_cleo_korvane_signal(fixture.folder()));
}

TEST(CleoSignal, ResetReplacesAShownDialogAndLeavesNoTemporaryFile)
{
    const CleoFixture fixture;
    fixture.add("CLEO/korvane_signal.ini", "[korvane]\r\ndialog_ready=1\r\n");
    // The leftover is longer than the new content: if it were reused without being emptied, its
    // tail would show up in the byte comparison.
    fixture.add("CLEO/korvane_signal.ini.tmp", "left over from a failed reset, and longer than the new content");
    // Makes sure the file reads as shown beforehand, so that the false at the end is the work of
    // the reset.
    ASSERT_TRUE(read_cleo_korvane_signal(fixture.folder()));

    reset_cleo_korvane_signal(fixture.folder());
    EXPECT_EQ(hex(fixture.content("CLEO/korvane_signal.ini")), RESET_BYTES);
    EXPECT_EQ(fixture.cleo_folder_names(), Strings{"korvane_signal.ini"});
    EXPECT_FALSE(read_cleo_korvane_signal(fixture.folder()));
}

TEST(CleoSignal, ResetSwallowsEveryFileSystemError)
{
    {
        const CleoFixture fixture;
        // A file with the folder's name keeps the folder from being created, and the reset must
        // not remove it to make room.
        fixture.add("CLEO", "a plain file where the folder belongs");
        reset_cleo_korvane_signal(fixture.folder());
        EXPECT_EQ(fixture.content("CLEO"), "a plain file where the folder belongs");
    }
    {
        const CleoFixture fixture;
        fixture.add("CLEO/korvane_signal.ini", "[korvane]\r\ndialog_ready=1\r\n");
        // While this handle is open the file cannot be replaced, so the reset fails and the old
        // value stays.
        const HeldFile reader(fixture.in_folder("CLEO/korvane_signal.ini"));
        reset_cleo_korvane_signal(fixture.folder());
        EXPECT_EQ(fixture.content("CLEO/korvane_signal.ini"), "[korvane]\r\ndialog_ready=1\r\n")
            << "the old file keeps its content";
    }
    {
        const CleoFixture fixture;
        // Here the signal file's own name is taken by a folder that is not empty, which a rename
        // cannot replace.
        fixture.add("CLEO/korvane_signal.ini/inside");
        reset_cleo_korvane_signal(fixture.folder());
        EXPECT_EQ(fixture.content("CLEO/korvane_signal.ini/inside"), "x");
    }
    // A blank folder leaves nothing to inspect. The calls pass if they return without throwing.
    reset_cleo_korvane_signal("");
    reset_cleo_korvane_signal("   ");
}

TEST(CleoSignal, ReadAnswersTrueOnlyForAReadableFileThatSaysOne)
{
    struct Case {
        const char* what;
        std::function<void(const CleoFixture&)> setup;
        bool shown;
    };
    // The section name is matched with its case, so "[Korvane]" does not count. The last row puts
    // the expected text into a file name inside a folder, which must not be taken for content.
    const Case cases[] = {
        {"as WritePrivateProfileString writes it",
            [](const CleoFixture& f) { f.add("CLEO/korvane_signal.ini", "[korvane]\r\ndialog_ready=1\r\n"); }, true},
        {"LF line ends and a byte-order mark",
            [](const CleoFixture& f) { f.add("CLEO/korvane_signal.ini", "\xEF\xBB\xBF[korvane]\ndialog_ready=1\n"); },
            true},
        {"the dialog closed",
            [](const CleoFixture& f) { f.add("CLEO/korvane_signal.ini", "[korvane]\r\ndialog_ready=0\r\n"); }, false},
        {"another section", [](const CleoFixture& f) { f.add("CLEO/korvane_signal.ini", "[Korvane]\ndialog_ready=1\n"); },
            false},
        {"no file", [](const CleoFixture& f) { f.add("CLEO/IniFiles.cleo"); }, false},
        {"a folder in its place", [](const CleoFixture& f) { f.add("CLEO/korvane_signal.ini/dialog_ready=1"); }, false},
    };
    for (const Case& c : cases) {
        const CleoFixture fixture;
        c.setup(fixture);
        EXPECT_EQ(read_cleo_korvane_signal(fixture.folder()), c.shown) << c.what;
    }
    EXPECT_FALSE(read_cleo_korvane_signal(""));
}

TEST(CleoSignal, AFileThatCannotBeOpenedReadsFalseUntilItCanBe)
{
    const CleoFixture fixture;
    fixture.add("CLEO/korvane_signal.ini", "[korvane]\r\ndialog_ready=1\r\n");
    {
        // The exclusive hold stands for a writer at work. The content says 1 all along, so false
        // here comes from the failed open.
        const HeldFile writer(fixture.in_folder("CLEO/korvane_signal.ini"), HeldFile::Sharing::exclusive);
        EXPECT_FALSE(read_cleo_korvane_signal(fixture.folder()));
    }
    // The same call answers true once the hold is gone, so an earlier failure must not be
    // remembered.
    EXPECT_TRUE(read_cleo_korvane_signal(fixture.folder()));
}

} // namespace
} // namespace korvane::integration
