/*
 * Checks the folder and path functions against the real file system, mostly inside a ScratchFolder
 * that each writing test makes for itself. create_directories answers an error, so EXPECT_FALSE on
 * it means success and EXPECT_TRUE means a refusal. After a call the tests ask is_directory or
 * path_exists what is really on disk.
 */
#include "integration/platform/filesystem.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvane::platform {
namespace {

using korvane::testing::ScratchFolder;

TEST(FilesystemContract, ExecutableFolderIsTheAbsoluteFolderOfThisTest)
{
    const std::string folder = executable_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(korvane::testing::from_utf8(folder).is_absolute()) << folder;
    // The checks below append a separator and the program's name, so the folder must not already
    // end in one.
    EXPECT_NE(folder.back(), PATH_SEPARATOR);
    EXPECT_TRUE(is_directory(folder));
#ifdef _WIN32
    EXPECT_TRUE(path_exists(folder + "\\platform_contract_tests.exe"));
#else
    EXPECT_TRUE(path_exists(folder + "/platform_contract_tests"));
#endif
}

TEST(FilesystemContract, CreateDirectoriesMakesEveryMissingParentAndAcceptsExistingFolders)
{
    const ScratchFolder scratch;
    // One call has to make a, then b, then a leaf whose name holds a space and a non-ASCII letter.
    const std::string nested = scratch.child("a/b/ce ș");
    EXPECT_FALSE(create_directories(nested));
    EXPECT_TRUE(is_directory(nested));
    EXPECT_FALSE(create_directories(nested)) << "an existing folder is no error";

    const std::string withTrailingSeparator = scratch.child("trailing") + PATH_SEPARATOR;
    EXPECT_FALSE(create_directories(withTrailingSeparator));
    EXPECT_TRUE(is_directory(scratch.child("trailing")));
}

TEST(FilesystemContract, CreateDirectoriesFailsWhenAFileIsInTheWay)
{
    const ScratchFolder scratch;
    scratch.writeFile("taken", "x");
    EXPECT_TRUE(create_directories(scratch.child("taken")));
    // Here the file blocks a parent of the target rather than the target itself.
    EXPECT_TRUE(create_directories(scratch.child("taken/below")));
    EXPECT_FALSE(is_directory(scratch.child("taken")));
    EXPECT_TRUE(path_exists(scratch.child("taken")));
    EXPECT_TRUE(create_directories(""));
}

TEST(FilesystemContract, PathExistsSeesFilesAndFoldersOnly)
{
    const ScratchFolder scratch;
    scratch.writeFile("file.txt", "x");
    EXPECT_TRUE(path_exists(scratch.child("file.txt")));
    EXPECT_TRUE(path_exists(scratch.path()));
    EXPECT_FALSE(path_exists(scratch.child("missing.txt")));
    EXPECT_FALSE(is_directory(scratch.child("file.txt")));
}

} // namespace
} // namespace korvane::platform
