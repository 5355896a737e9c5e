/*
 * Checks how folder text becomes an absolute path in one normal form, or an empty string when it
 * names no folder. Tables pair input text with the expected path, first for the forms of each
 * platform, then for trimming, relative text and a leading tilde. The last two depend on state of
 * the whole process, the current folder and four environment variables, so those tests set it up
 * before they call normalize_gta_folder.
 */
#include "integration/core/gta_folder.h"
#include "integration/platform/filesystem.h"

#include "support/current_folder_guard.h"
#include "support/environment_guard.h"
#include "support/filesystem_root.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace korvane::integration {
namespace {

using korvane::testing::CurrentFolderGuard;
using korvane::testing::EnvironmentGuard;
using korvane::testing::ScratchFolder;

// Expected paths are put together with this, so that the same cases hold on both platforms.
constexpr char SEP = platform::PATH_SEPARATOR;

struct FolderCase {
    std::string text;
    std::string folder;
};

TEST(GtaFolder, AbsentEmptyAndBlankTextGiveNoFolder)
{
    EXPECT_EQ(normalize_gta_folder(std::nullopt), "");
    EXPECT_EQ(normalize_gta_folder(""), "");
    EXPECT_EQ(normalize_gta_folder("  \t\r\n"), "");
    // Most of these characters take two or three bytes in UTF-8, so trimming has to go by whole
    // characters and not by single bytes.
    EXPECT_EQ(normalize_gta_folder("\u00a0\u3000\u2028 \u0085"), "");
    // The system would take only the part before U+0000: such text names no folder.
    EXPECT_EQ(normalize_gta_folder(std::string("GTA SA") + std::string(1, '\0') + "x"), "");
    EXPECT_EQ(normalize_gta_folder(std::string(1, '\0')), "");
}

#ifdef _WIN32
TEST(GtaFolder, WindowsFormsAreTrimmedCollapsedAndKeepTheirRoot)
{
    // The separator after a drive stays, because "D:" alone would mean the current folder on that
    // drive. A ".." cannot climb above the root: in D:\Games\..\..\GTA the first one removes Games
    // and the second has nothing left to remove. In a network path the server and share together
    // are the root, so ".." does not remove the share.
    const FolderCase cases[] = {
        {"  C:/Games/GTA SA/  ", "C:\\Games\\GTA SA"},
        {"D:\\", "D:\\"},
        {"D:/", "D:\\"},
        {"D:\\..", "D:\\"},
        {"D:\\Games\\..\\..\\GTA", "D:\\GTA"},
        {"C:\\\\Games//\\GTA SA\\\\", "C:\\Games\\GTA SA"},
        {"C:\\Games\\.\\GTA SA\\.", "C:\\Games\\GTA SA"},
        {"C:\\Jocuri\\Ștefan 🚗\\", "C:\\Jocuri\\Ștefan 🚗"},
        {"\\\\server\\share\\games\\", "\\\\server\\share\\games"},
        {"//server/share/../GTA", "\\\\server\\share\\GTA"},
        {"\\\\server\\share", "\\\\server\\share"},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(normalize_gta_folder(c.text), c.folder) << c.text;
}
#else
TEST(GtaFolder, PosixFormsAreTrimmedCollapsedAndKeepTheirRoot)
{
    // A backslash counts as a separator here too. Two leading slashes collapse into one, while on
    // Windows they begin a network path.
    const FolderCase cases[] = {
        {"  /games/GTA SA/  ", "/games/GTA SA"},
        {"/", "/"},
        {"//games///GTA SA//", "/games/GTA SA"},
        {"\\games\\GTA SA\\", "/games/GTA SA"},
        {"/games/./GTA SA/.", "/games/GTA SA"},
        {"/games/../..", "/"},
        {"/../GTA", "/GTA"},
        {"/jocuri/Ștefan 🚗/", "/jocuri/Ștefan 🚗"},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(normalize_gta_folder(c.text), c.folder) << c.text;
}
#endif

// Has to end in a separator and be in normal form already: "games" is appended directly, and the
// result is expected to come back unchanged.
constexpr const char* ROOT = korvane::testing::FILESYSTEM_ROOT;

TEST(GtaFolder, TrimsExactlyTheWhiteSpaceSet)
{
    const std::string folder = std::string(ROOT) + "games";
    const char* const whiteSpace[] = {"\t", "\v", "\f", "\x1c", "\x1f", " ", "\u0085", "\u00a0", "\u1680", "\u2000",
        "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};
    // The same character goes on both ends, so both must be trimmed. A failure names the index,
    // since the character itself would not be visible in the output.
    for (std::size_t i = 0; i < std::size(whiteSpace); ++i)
        EXPECT_EQ(normalize_gta_folder(whiteSpace[i] + folder + whiteSpace[i]), folder) << "white space #" << i;

    // Invisible but not white space: these belong to the folder's name.
    const char* const kept[] = {"\u200b", "\ufeff", "\u180e"};
    for (const char* mark : kept)
        EXPECT_EQ(normalize_gta_folder(folder + mark), folder + mark);
}

TEST(GtaFolder, RelativeTextIsResolvedAgainstTheCurrentFolder)
{
    const ScratchFolder scratch;
    // Declared after the scratch folder and so destroyed first; Windows does not remove a folder
    // that is still the current one.
    const CurrentFolderGuard inScratch(scratch.fsPath());
    const std::string here = scratch.path();
    const std::string parent = korvane::testing::utf8(scratch.fsPath().parent_path());

    // In "a/../../GTA" the first ".." cancels "a" and the second leaves the scratch folder, which
    // gives the parent. The tilde in "x/~" is an ordinary name because it does not start the text.
    const FolderCase cases[] = {
        {"Games", here + SEP + "Games"},
        {"  Games/GTA SA/ ", here + SEP + "Games" + SEP + "GTA SA"},
        {".", here},
        {"../GTA", parent + SEP + "GTA"},
        {"a/../../GTA", parent + SEP + "GTA"},
        {"x/~", here + SEP + "x" + SEP + "~"},
    };
    for (const FolderCase& c : cases)
        EXPECT_EQ(normalize_gta_folder(c.text), c.folder) << c.text;
}

#ifdef _WIN32
// These constants have to agree: HOMES followed by "Ana" and HOME_DRIVE followed by HOME_PATH both
// spell HOME, and the expected paths below rely on it.
constexpr const char* HOME = "C:\\Users\\Ana";
constexpr const char* HOMES = "C:\\Users\\";
constexpr const char* HOME_DRIVE = "C:";
constexpr const char* HOME_PATH = "\\Users\\Ana";
#else
constexpr const char* HOME = "/home/Ana";
constexpr const char* HOMES = "/home/";
constexpr const char* HOME_DRIVE = "";
constexpr const char* HOME_PATH = "/home/Ana";
#endif

TEST(GtaFolder, ATildeStartsInTheHomeFolder)
{
    const ScratchFolder scratch;
    const CurrentFolderGuard inScratch(scratch.fsPath());
    const std::string here = scratch.path() + SEP;
    const std::string home = HOME;
#ifdef _WIN32
    // A path rooted without a drive lands on the current folder's drive.
    const std::string homePathAlone = scratch.path().substr(0, 2) + HOME_PATH;
#else
    const std::string homePathAlone = HOME_PATH;
#endif

    struct HomeCase {
        // An empty optional stands for a variable that is not set.
        std::optional<std::string> profile, drive, path, user;
        std::string text;
        std::string folder;
    };
    const std::nullopt_t unset = std::nullopt;
    // USERPROFILE gives the home folder; without it HOMEDRIVE and HOMEPATH are joined. A drive
    // without a path gives no home, so "~/GTA" is then resolved as a relative path with a folder
    // named "~". "~Bob" likewise stays an ordinary name when no home can be worked out for Bob.
    const HomeCase cases[] = {
        {HOME, unset, unset, unset, "~", home},
        {HOME, unset, unset, unset, "~/GTA", home + SEP + "GTA"},
        {HOME, unset, unset, unset, "  ~\\GTA SA\\", home + SEP + "GTA SA"},
        {HOME, unset, unset, "Ana", "~Ana/GTA", home + SEP + "GTA"},
        // Another user's profile folder is guessed beside ours only when ours is named after us.
        {HOME, unset, unset, "Ana", "~Bob/GTA", std::string(HOMES) + "Bob" + SEP + "GTA"},
        {HOME, unset, unset, "Zed", "~Bob/GTA", here + "~Bob" + SEP + "GTA"},
        {HOME, unset, unset, unset, "~Bob", here + "~Bob"},
        {unset, HOME_DRIVE, HOME_PATH, unset, "~/GTA", home + SEP + "GTA"},
        {unset, unset, HOME_PATH, unset, "~", homePathAlone},
        {unset, HOME_DRIVE, unset, unset, "~/GTA", here + "~" + SEP + "GTA"},
    };
    for (const HomeCase& c : cases) {
        // All four variables are set or cleared for each case, so that the values of the machine
        // running the test play no part. The guards need names: an unnamed one would be destroyed
        // at the end of its own statement, before the call.
        const EnvironmentGuard profile("USERPROFILE", c.profile);
        const EnvironmentGuard drive("HOMEDRIVE", c.drive);
        const EnvironmentGuard path("HOMEPATH", c.path);
        const EnvironmentGuard user("USERNAME", c.user);
        EXPECT_EQ(normalize_gta_folder(c.text), c.folder) << c.text << " with USERNAME " << c.user.value_or("unset");
    }
}

} // namespace
} // namespace korvane::integration
