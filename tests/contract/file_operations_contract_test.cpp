/*
 * Exercises reading, writing, copying, replacing and removing files in a scratch folder and checks
 * which class of error each refusal gives. Operations return an error code that is false on
 * success, so ASSERT_FALSE marks a step that must work, while class_of reduces a failure to the
 * class that callers act on. HeldFile objects play another program that has a file open, and their
 * scope decides how long the file stays blocked. After a refusal, tests often read the file again
 * to show that its content survived.
 */
#include "integration/platform/file_operations.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/path_resolution.h"

#include "support/held_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

// What the game-folder file operations do on Windows, pinned for both backends. Where Wine 8 lets
// through what Windows refuses (it enforces the read-only attribute on delete only), the check is
// skipped under Wine and still binds the stand-in.

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;
using korvane::testing::HeldFile;
using korvane::testing::ScratchFolder;

// A failed read gives an empty string, so a caller that must tell it from an empty file has to
// look at error.
std::string read_all(const std::string& path, std::error_code& error)
{
    return read_whole_file(path, error).value_or("");
}

// For reads that are expected to work: a failure is recorded against the test, yet the test goes
// on with an empty string.
std::string read_all(const std::string& path)
{
    std::error_code error;
    std::string content = read_all(path, error);
    EXPECT_FALSE(error) << path << ": " << error.message();
    return content;
}

// Success maps to other as well, so a check that has to tell success from failure tests the error
// itself.
FileErrorClass class_of(const std::error_code& error)
{
    return error ? classify_file_error(error) : FileErrorClass::other;
}

// A modification time well in the past, in whole seconds, that every backend stores exactly.
fs::file_time_type old_time()
{
    // 400 days back, so a copy that took the current time instead could not match by chance.
    const fs::file_time_type past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    // Drops the fraction of a second: 10.7 s after the epoch has a remainder of 0.7 s and becomes
    // 10 s. Backends with different time resolution can then be compared for equality.
    return past - past.time_since_epoch() % std::chrono::seconds(1);
}

// GoogleTest builds a new fixture object for every test, so each one has its own ScratchFolder
// member.
class FileOperationsContract : public ::testing::Test {
protected:
    // Creates the file and returns its full path, which lets a call be nested directly in the
    // operation under test.
    std::string file(std::string_view name, std::string_view content) const
    {
        scratch.writeFile(name, content);
        return scratch.child(name);
    }

    ScratchFolder scratch;
};

TEST_F(FileOperationsContract, PathsWithAnEmbeddedNulAreRefusedNotCutShort)
{
    // The part before the NUL exists; a call that cut the text there would act on it.
    const std::string game = file("game.exe", "MZ");
    // Built from a counted string because appending the literal "\0" would add nothing. The result
    // is the path of game.exe, a NUL, then "tail".
    const std::string cut = game + std::string(1, '\0') + "tail";
    // The two queries have no error code to return, so refusal shows as an empty optional or
    // false.
    EXPECT_FALSE(regular_file_size(cut));
    EXPECT_FALSE(path_exists(cut));
    EXPECT_FALSE(is_directory(scratch.path() + std::string(1, '\0')));
    // From here to create_directories, a true value is an error code that is set, meaning the call
    // was refused.
    EXPECT_TRUE(read_file_in_chunks(cut, 16, [](std::string_view) { return true; }));
    EXPECT_TRUE(write_file(cut, "changed"));
    EXPECT_TRUE(create_file_exclusively(scratch.child("new") + std::string(1, '\0')));
    EXPECT_TRUE(copy_file_with_metadata(cut, scratch.child("copy")));
    // The bad path is the destination this time, while the source is valid.
    EXPECT_TRUE(copy_file_content(game, cut));
    EXPECT_TRUE(replace_file(cut, scratch.child("moved")));
    EXPECT_TRUE(remove_file(cut));
    EXPECT_TRUE(set_read_only(cut, true));
    EXPECT_TRUE(create_directories(scratch.child("folder") + std::string(1, '\0') + "x"));
    EXPECT_FALSE(full_path(cut));

    // "MZ" is 2 bytes; had the write above reached the file, "changed" would have made it 7.
    EXPECT_EQ(regular_file_size(game), 2u) << "the file was left alone";
    EXPECT_FALSE(is_read_only(game));
    // These are the names that calls would have created had they stopped at the NUL.
    EXPECT_FALSE(path_exists(scratch.child("new")));
    EXPECT_FALSE(path_exists(scratch.child("folder")));
}

TEST_F(FileOperationsContract, ReadsInChunksUntilTheEndOrUntilTheConsumerStops)
{
    // The explicit length of 11 keeps the NUL, at which a plain literal would end. The CR and LF
    // after it would reveal any newline translation.
    const std::string path = file("data.bin", std::string("abcdefgh\0\r\n", 11));
    std::vector<std::string> chunks;
    EXPECT_FALSE(read_file_in_chunks(path, 4, [&](std::string_view chunk) {
        chunks.emplace_back(chunk);
        return true;
    }));
    // 11 bytes in chunks of 4 give 4, 4 and 3: the last chunk is short and is not padded.
    EXPECT_EQ(chunks, (std::vector<std::string>{"abcd", "efgh", std::string("\0\r\n", 3)}));

    chunks.clear();
    // A consumer that returns false ends the reading after the current chunk, and this counts as
    // success, not as an error.
    EXPECT_FALSE(read_file_in_chunks(path, 4, [&](std::string_view chunk) {
        chunks.emplace_back(chunk);
        return false;
    }));
    EXPECT_EQ(chunks, (std::vector<std::string>{"abcd"}));

    bool called = false;
    EXPECT_FALSE(read_file_in_chunks(file("empty", ""), 4, [&](std::string_view) { return called = true; }));
    EXPECT_FALSE(called) << "an empty file has no chunk";
}

TEST_F(FileOperationsContract, ReadingFailsForAMissingPathAFolderAndAFileHeldExclusively)
{
    const std::string path = file("held.txt", "content");
    std::error_code error;
    read_all(scratch.child("missing.txt"), error);
    EXPECT_TRUE(error);
    EXPECT_EQ(class_of(error), FileErrorClass::other);

    // Opening a folder as a file is classed as access denied, unlike a missing path.
    read_all(scratch.path(), error);
    EXPECT_EQ(class_of(error), FileErrorClass::access_denied) << error.message();

    {
        // The inner scope releases this holder before the exclusive one opens the same file.
        const HeldFile reader(path);
        EXPECT_EQ(read_all(path), "content") << "a holder that shares reading lets others read";
    }
    // Lives to the end of the test, so the size query below also runs while the file is locked.
    const HeldFile exclusive(path, HeldFile::Sharing::exclusive);
    read_all(path, error);
    EXPECT_EQ(class_of(error), FileErrorClass::access_denied) << error.message();
    EXPECT_EQ(regular_file_size(path), 7u) << "the size needs no read access";
}

TEST_F(FileOperationsContract, RegularFileSizeIsSetForRegularFilesOnly)
{
    // Zero is a valid size, so callers must test the optional itself to tell an empty file from a
    // missing one or a folder.
    EXPECT_EQ(regular_file_size(file("five", "12345")), 5u);
    EXPECT_EQ(regular_file_size(file("nothing", "")), 0u);
    EXPECT_EQ(regular_file_size(scratch.path()), std::nullopt);
    EXPECT_EQ(regular_file_size(scratch.child("missing")), std::nullopt);
}

TEST_F(FileOperationsContract, WriteFileCreatesOrTruncates)
{
    const std::string path = scratch.child("out.ini");
    EXPECT_FALSE(write_file(path, "first, longer content"));
    // The second text is shorter than the first, so a write that failed to truncate would leave a
    // tail behind.
    EXPECT_FALSE(write_file(path, "second"));
    EXPECT_EQ(read_all(path), "second");

    EXPECT_EQ(class_of(write_file(scratch.path(), "x")), FileErrorClass::access_denied) << "a folder is in the way";
    EXPECT_EQ(class_of(write_file(scratch.child("no/such/folder.ini"), "x")), FileErrorClass::other);

    // The default holder lets others read but not write, which is why the content can still be
    // checked while it is alive.
    const HeldFile holder(path);
    EXPECT_EQ(class_of(write_file(path, "third")), FileErrorClass::access_denied);
    EXPECT_EQ(read_all(path), "second");
}

TEST_F(FileOperationsContract, WritingOrCopyingOverAReadOnlyFileIsRefused)
{
    if (korvane::testing::running_under_wine())
        GTEST_SKIP() << "Wine leaves overwriting a read-only file to the host's permissions, which root passes";
    const std::string path = file("locked.cs", "old");
    ASSERT_FALSE(set_read_only(path, true));
    EXPECT_EQ(class_of(write_file(path, "new")), FileErrorClass::access_denied);
    // file() creates source.cs here, and the content copy on the next line uses it again.
    EXPECT_EQ(class_of(copy_file_with_metadata(file("source.cs", "new"), path)), FileErrorClass::access_denied);
    EXPECT_EQ(class_of(copy_file_content(scratch.child("source.cs"), path)), FileErrorClass::access_denied);
    EXPECT_EQ(read_all(path), "old");
}

TEST_F(FileOperationsContract, ExclusiveCreationMakesAnEmptyFileAndNeverOpensAnExistingOne)
{
    const std::string path = scratch.child("korvane-abcdefgh.tmp");
    EXPECT_FALSE(create_file_exclusively(path));
    EXPECT_EQ(regular_file_size(path), 0u);

    const std::string taken = file("taken.tmp", "keep me");
    // A taken name has its own class, so a caller can tell it from other failures and try another
    // name.
    EXPECT_EQ(class_of(create_file_exclusively(taken)), FileErrorClass::already_exists);
    EXPECT_EQ(read_all(taken), "keep me");
    // A folder also occupies the name, so this is already_exists rather than the access_denied
    // that write_file gives.
    EXPECT_EQ(class_of(create_file_exclusively(scratch.path())), FileErrorClass::already_exists);
    EXPECT_EQ(class_of(create_file_exclusively(scratch.child("no/folder.tmp"))), FileErrorClass::other);
}

TEST_F(FileOperationsContract, CopyWithMetadataCarriesContentTimesAndTheReadOnlyAttribute)
{
    const std::string source = file("source.cs", std::string(3000, 'x'));
    const fs::file_time_type modified = old_time();
    // Gives the source a time that a freshly written copy would not have by itself.
    fs::last_write_time(korvane::testing::from_utf8(source), modified);
    ASSERT_FALSE(set_read_only(source, true));
    const std::string destination = scratch.child("destination.cs");

    ASSERT_FALSE(copy_file_with_metadata(source, destination));
    EXPECT_EQ(read_all(destination), std::string(3000, 'x'));
    EXPECT_EQ(fs::last_write_time(korvane::testing::from_utf8(destination)), modified);
    EXPECT_TRUE(is_read_only(destination));

    // Only failure is required for a missing source, whatever its class.
    EXPECT_TRUE(copy_file_with_metadata(scratch.child("missing.cs"), scratch.child("copy.cs")));
    EXPECT_EQ(class_of(copy_file_with_metadata(source, scratch.path())), FileErrorClass::access_denied);
}

TEST_F(FileOperationsContract, CopyWithMetadataOverwritesAnExistingFileAttributesIncluded)
{
    const std::string source = file("source.cs", "compiled script");
    ASSERT_FALSE(set_read_only(source, true));
    // The old content is 36 bytes and the new one 15, so leftovers of the old file would show in
    // the comparison.
    const std::string destination = file("korvane-abcdefgh.tmp", "an older and longer destination file");

    ASSERT_FALSE(copy_file_with_metadata(source, destination));
    EXPECT_EQ(read_all(destination), "compiled script");
    // The skip comes after the content check, so overwriting is still tested under Wine and only
    // the attribute is left out.
    if (korvane::testing::running_under_wine())
        GTEST_SKIP() << "Wine 8 keeps an overwritten file's own attributes; Windows gives it the source's";
    EXPECT_TRUE(is_read_only(destination));
}

TEST_F(FileOperationsContract, ContentCopyAndTheMetadataStepTogetherMakeTheSameCopy)
{
    const std::string source = file("source.cs", "compiled");
    const fs::file_time_type modified = old_time();
    fs::last_write_time(korvane::testing::from_utf8(source), modified);
    ASSERT_FALSE(set_read_only(source, true));
    const std::string destination = scratch.child("copy.cs");

    ASSERT_FALSE(copy_file_content(source, destination));
    EXPECT_EQ(read_all(destination), "compiled");
    // Keeping the copy writable at this point leaves the attribute to the separate metadata step.
    EXPECT_FALSE(is_read_only(destination)) << "the content copy alone carries no attribute";

    // Run after the content copy, since writing content would change the modification time again.
    ASSERT_FALSE(copy_times_and_read_only(source, destination));
    EXPECT_EQ(fs::last_write_time(korvane::testing::from_utf8(destination)), modified);
    EXPECT_TRUE(is_read_only(destination));
}

TEST_F(FileOperationsContract, ReplaceRenamesOntoTheTargetInOneStep)
{
    const std::string source = file("korvane-12345678.tmp", "new script");
    const std::string target = file("korvane.cs", "old script");
    // The target already exists, so this covers replacing; the source name must be gone afterwards
    // because the file is moved, not copied.
    ASSERT_FALSE(replace_file(source, target));
    EXPECT_EQ(read_all(target), "new script");
    EXPECT_FALSE(fs::exists(korvane::testing::from_utf8(source)));

    ASSERT_FALSE(replace_file(file("fresh.tmp", "fresh"), scratch.child("created.cs")));
    EXPECT_EQ(read_all(scratch.child("created.cs")), "fresh") << "a missing target is created";

    // A failed replace must leave the target as it was, which the next line confirms.
    EXPECT_EQ(class_of(replace_file(scratch.child("missing.tmp"), target)), FileErrorClass::other);
    EXPECT_EQ(read_all(target), "new script");
}

TEST_F(FileOperationsContract, ReplaceOverATargetHeldOpenOrAFolderIsAccessDenied)
{
    const std::string target = file("korvane.cs", "old script");
    const std::string source = file("korvane-12345678.tmp", "new script");
    {
        // Held only within this scope, so the later refusals are due to their own causes and not
        // to this holder.
        const HeldFile game(target);
        EXPECT_EQ(class_of(replace_file(source, target)), FileErrorClass::access_denied);
    }
    EXPECT_EQ(read_all(target), "old script");
    {
        const HeldFile holder(source);
        EXPECT_EQ(class_of(replace_file(source, target)), FileErrorClass::access_denied) << "a held source cannot move";
    }
    // A folder at the target name is neither replaced nor filled with the file.
    ASSERT_FALSE(create_directories(scratch.child("folder.cs")));
    EXPECT_EQ(class_of(replace_file(source, scratch.child("folder.cs"))), FileErrorClass::access_denied);
    // The same source went through all three refused calls and must still be there, so that a
    // caller can retry or clean up.
    EXPECT_EQ(read_all(source), "new script");
}

TEST_F(FileOperationsContract, ReplaceOverAReadOnlyTargetIsAccessDenied)
{
    if (korvane::testing::running_under_wine())
        GTEST_SKIP() << "Wine 8 lets a rename replace a read-only file; Windows refuses it with access denied";
    const std::string target = file("korvane.cs", "old script");
    ASSERT_FALSE(set_read_only(target, true));
    EXPECT_EQ(class_of(replace_file(file("new.tmp", "new script"), target)), FileErrorClass::access_denied);
    EXPECT_EQ(read_all(target), "old script");
}

TEST_F(FileOperationsContract, RemoveDeletesAWritableFileOnly)
{
    const std::string path = file("korvane-aaaaaaaa.tmp", "x");
    // Even the file's owner must clear the attribute before removing it, as the lines below do.
    ASSERT_FALSE(set_read_only(path, true));
    EXPECT_EQ(class_of(remove_file(path)), FileErrorClass::access_denied) << "a read-only file stays";
    ASSERT_FALSE(set_read_only(path, false));
    {
        const HeldFile holder(path);
        // The file is writable by now, so the open holder is the only reason for this refusal.
        EXPECT_EQ(class_of(remove_file(path)), FileErrorClass::access_denied) << "a held file stays";
    }
    EXPECT_FALSE(remove_file(path));
    EXPECT_FALSE(fs::exists(korvane::testing::from_utf8(path)));
    // Removing a file that is already gone falls into the class other, not access_denied.
    EXPECT_EQ(class_of(remove_file(path)), FileErrorClass::other);
}

TEST_F(FileOperationsContract, TheReadOnlyAttributeCanBeSetAndCleared)
{
    const std::string path = file("script.cs", "x");
    EXPECT_FALSE(is_read_only(path));
    ASSERT_FALSE(set_read_only(path, true));
    EXPECT_TRUE(is_read_only(path));
    ASSERT_FALSE(set_read_only(path, false));
    EXPECT_FALSE(is_read_only(path));
    // Even clearing an attribute fails when there is no file, instead of passing as nothing to do.
    EXPECT_TRUE(set_read_only(scratch.child("missing"), false));
}

TEST_F(FileOperationsContract, ErrorsHaveTheSystemsOwnDescription)
{
    std::error_code error;
    read_all(scratch.child("missing.txt"), error);
    ASSERT_TRUE(error);
    // Equality with the portable condition lets callers recognise a missing file without a
    // platform-specific code, although its class is just other.
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
    EXPECT_EQ(classify_file_error(error), FileErrorClass::other);
    const std::string description = describe_file_error(error);
    ASSERT_FALSE(description.empty());
    // Windows ends its system messages with a line break, so the description must arrive trimmed
    // to fit inside a longer sentence.
    EXPECT_NE(description.back(), '\n');
    EXPECT_NE(description.back(), ' ');
}

} // namespace
} // namespace korvane::platform
