/*
 * Plants credentials through a helper program that takes its entries as hex arguments, then reads,
 * stores and deletes passwords through the store and looks at which target holds what. The bare
 * target is one slot that the users share: storing for one user moves another user's entry to that
 * user's own target. The planting has to succeed before a later read means anything, so the tests
 * assert an exit status of 0 first. The fixture supplies the target names and a way to store while
 * catching printed text.
 */
#include "integration/core/password_store.h"
#include "integration/platform/filesystem.h"

#include "support/credential_targets.h"

#include <windows.h>

#include <gtest/gtest.h>

// Entries that an earlier release left in the Credential Manager, written by a process of its own,
// are found, moved aside and deleted by the store's rules.

namespace korvane::integration {
namespace {

using korvane::testing::CredentialServiceGuard;
using korvane::testing::ExpectedEntry;
using korvane::testing::holds_entry;
using korvane::testing::same_secret;

using Bytes = std::vector<std::uint8_t>;

// One credential for the helper to write. The blob is raw bytes, so a test can pick an encoding,
// or no bytes at all.
struct ForeignEntry {
    std::string target;
    std::string user;
    Bytes blob;
};

// Low byte first, with no mark and no terminating zero: U+0103 becomes 03 01. A surrogate pair
// passes through as its two units.
Bytes utf16le(std::u16string_view text)
{
    Bytes bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string hex(std::string_view bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xC3 is negative and would index before DIGITS; as
        // unsigned it gives "c3".
        const auto byte = static_cast<unsigned char>(c);
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 0xF]);
    }
    return text;
}

// Runs the separate writer and answers its exit status.
DWORD run_writer(const std::vector<ForeignEntry>& entries)
{
    const std::string writer = platform::executable_folder() + "\\korvane_credential_writer.exe";
    std::string commandLine;
    commandLine.append(1, '"').append(writer).append(1, '"');
    for (const ForeignEntry& entry : entries) {
        const std::string blob(entry.blob.begin(), entry.blob.end());
        commandLine.append(1, ' ').append(hex(entry.target)).append(1, ' ').append(hex(entry.user));
        // An empty blob is passed as a quoted empty argument. Left out, it would break the run of
        // three arguments per entry and shift those that follow.
        commandLine.append(1, ' ').append(blob.empty() ? std::string(2, '"') : hex(blob));
    }
    // CreateProcessW may write into its command line, so it gets a buffer of our own that can be
    // changed.
    std::wstring wideCommand(commandLine.begin(), commandLine.end()); // ASCII only

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, wideCommand.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so that an exit code that cannot be read does not pass for success.
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

class PasswordCompatibility : public ::testing::Test {
protected:
    // "ana" is listed beside "Ana" because one test writes under the lower-case target.
    CredentialServiceGuard service{{"Ana", "Bob", "ana"}};
    const std::string bare = CredentialServiceGuard::bare();
    const std::string anaTarget = CredentialServiceGuard::user_target("Ana");
    const std::string bobTarget = CredentialServiceGuard::user_target("Bob");

    // Returns what the store printed, which the tests expect to be nothing; the store's own result
    // therefore comes back through the parameter.
    static std::string quietly_store(std::string_view user, std::string_view secret, bool& stored)
    {
        ::testing::internal::CaptureStdout();
        stored = store_password(user, secret);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(PasswordCompatibility, AnEarlierReleasesEntriesAreReadReplacedAndDeleted)
{
    ASSERT_EQ(run_writer({
                  {bobTarget, "Bob", utf16le(u"fake-bob-1")},
                  {anaTarget, "Ana", utf16le(u"fake-ana-1")},
                  {bare, "Bob", utf16le(u"fake-bob-2")},
              }),
        0u);
    // Ana is found under her own target. Bob has two entries, and the one in the bare target wins
    // over the copy under his own: "fake-bob-2", not "fake-bob-1".
    EXPECT_TRUE(same_secret(get_password("Ana"), "fake-ana-1"));
    EXPECT_TRUE(same_secret(get_password("Bob"), "fake-bob-2"));

    bool stored = false;
    // Ana takes the bare target, so Bob's entry there has to move to his own target first, over
    // "fake-bob-1".
    EXPECT_EQ(quietly_store("Ana", "fake-ana-2", stored), "");
    EXPECT_TRUE(stored);
    EXPECT_TRUE(holds_entry(bare, ExpectedEntry{"Ana", "fake-ana-2"}));
    EXPECT_TRUE(holds_entry(bobTarget, ExpectedEntry{"Bob", "fake-bob-2"})) << "the newer entry replaced the old copy";
    EXPECT_TRUE(same_secret(get_password("Ana"), "fake-ana-2"));
    EXPECT_TRUE(same_secret(get_password("Bob"), "fake-bob-2"));

    // Both places must be emptied: a copy left under Ana's own target would be found again, as the
    // first read above found it.
    delete_password("Ana");
    EXPECT_TRUE(holds_entry(bare, std::nullopt));
    EXPECT_TRUE(holds_entry(anaTarget, std::nullopt)) << "the earlier release's copy goes too";
    EXPECT_TRUE(same_secret(get_password("Ana"), std::nullopt));
    EXPECT_TRUE(same_secret(get_password("Bob"), "fake-bob-2"));
}

TEST_F(PasswordCompatibility, EveryBlobFormOfOtherWritersIsReadAndWrittenBackAsUtf16)
{
    struct Case {
        const char* form;
        Bytes blob;
        std::string secret;
    };
    Bytes withMark = {0xFF, 0xFE};
    const Bytes marked = utf16le(u"fake-ă-1");
    withMark.insert(withMark.end(), marked.begin(), marked.end());
    // The big-endian case ends in the surrogate pair D83D DE97, which is U+1F697. The UTF-8 case
    // has seven bytes, a length that whole UTF-16 units cannot have.
    const Case cases[] = {
        {"UTF-16 with a little-endian mark", withMark, "fake-ă-1"},
        {"UTF-16 big-endian with its mark", {0xFE, 0xFF, 0, 'f', 0, 'k', 0xD8, 0x3D, 0xDE, 0x97}, "fk🚗"},
        {"odd-length UTF-8", Bytes{'f', 'a', 'k', 'e', '-', 0xC3, 0xA4}, "fake-ä"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // From the second round on, the bare target still holds Bob's entry and Ana's own target
        // the previous secret; the new bare entry has to win over both.
        ASSERT_EQ(run_writer({{bare, "Ana", c.blob}}), 0u);
        EXPECT_TRUE(same_secret(get_password("Ana"), c.secret));

        bool stored = false;
        // Storing for Bob pushes Ana's entry out of the bare target, which makes the store write
        // her secret again under her own target.
        EXPECT_EQ(quietly_store("Bob", "fake-bob-1", stored), "");
        EXPECT_TRUE(stored);
        EXPECT_TRUE(holds_entry(anaTarget, ExpectedEntry{"Ana", c.secret}));
        EXPECT_TRUE(same_secret(get_password("Ana"), c.secret));
    }
}

TEST_F(PasswordCompatibility, AUserTargetWrittenInOtherLetterCaseIsTheSameTarget)
{
    const std::string lowerCaseTarget = CredentialServiceGuard::user_target("ana");
    ASSERT_EQ(run_writer({{lowerCaseTarget, "Ana", utf16le(u"fake-ana-1")}}), 0u);
    EXPECT_TRUE(same_secret(get_password("Ana"), "fake-ana-1"));

    delete_password("Ana");
    // The entry was written as "ana" and is looked up here as "Ana"; both spellings must find it
    // gone.
    EXPECT_TRUE(holds_entry(anaTarget, std::nullopt));
}

} // namespace
} // namespace korvane::integration
