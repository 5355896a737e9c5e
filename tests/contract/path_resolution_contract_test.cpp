/*
 * Checks how full_path turns text into an absolute path, using a scratch folder as the current
 * folder so that relative results are predictable. The expected texts are built from that folder,
 * its parent and the file system root, with the platform's own separator.
 */
#include "integration/platform/path_resolution.h"
#include "integration/platform/filesystem.h"

#include "support/current_folder_guard.h"
#include "support/filesystem_root.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

using korvane::testing::CurrentFolderGuard;
using korvane::testing::ScratchFolder;

constexpr char SEP = PATH_SEPARATOR;

constexpr const char* ROOT = korvane::testing::FILESYSTEM_ROOT;

TEST(PathResolutionContract, ResolvesAgainstTheCurrentFolderAndKeepsAbsoluteText)
{
    const ScratchFolder scratch;
    // Declared after scratch, so it is destroyed before the folder object it depends on.
    const CurrentFolderGuard inScratch(scratch.fsPath());
    const std::string here = scratch.path();
    const std::string parent = korvane::testing::utf8(scratch.fsPath().parent_path());

    struct Case {
        std::string text;
        std::string resolved;
    };
    // No folder named a is created, so a/../b becomes b by its text alone. A doubled separator
    // shrinks to one, a trailing one stays, and .. at the root remains at the root.
    const Case cases[] = {
        {"Games", here + SEP + "Games"},
        {std::string("Games") + SEP + "GTA SA", here + SEP + "Games" + SEP + "GTA SA"},
        {"Jocuri Ș 🚗", here + SEP + "Jocuri Ș 🚗"},
        {".", here},
        {"..", parent},
        {std::string("a") + SEP + ".." + SEP + "b", here + SEP + "b"},
        {std::string("Games") + SEP, here + SEP + "Games" + SEP},
        {std::string("a") + SEP + SEP + "b", here + SEP + "a" + SEP + "b"},
        {here + SEP + "x", here + SEP + "x"},
        {ROOT, ROOT},
        {std::string(ROOT) + "..", ROOT},
        {std::string(ROOT) + ".." + SEP + "x", std::string(ROOT) + "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(full_path(c.text), c.resolved) << c.text;
}

TEST(PathResolutionContract, EmptyTextCannotBeResolved)
{
    EXPECT_EQ(full_path(""), std::nullopt);
}

} // namespace
} // namespace korvane::platform
