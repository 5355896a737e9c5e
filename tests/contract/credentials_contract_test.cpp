/*
 * Pins how generic credentials are written, read, replaced and deleted, and how Windows error
 * codes behave as std::error_code. The credential tests work on real entries under two fixed
 * targets, which the fixture clears around each test so that none sees another's leftovers. Writes
 * and deletes return an error code that is false on success, hence the many ASSERT_FALSE and
 * EXPECT_FALSE checks. A read returns either a credential or an error.
 */
#include "integration/platform/credentials.h"
#include "integration/platform/windows_error.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace korvane::platform {
namespace {

// Targets of this test only, removed before and after each test.
constexpr const char* TARGET = "KorvaneContract-Target";
// Stays unwritten, so reading it shows that an entry under TARGET does not answer for other names.
constexpr const char* OTHER_TARGET = "KorvaneContract-Other";

class CredentialsContract : public ::testing::Test {
protected:
    // Clearing beforehand as well covers a run that was cut off before its TearDown.
    void SetUp() override { remove_test_targets(); }
    void TearDown() override { remove_test_targets(); }

    static void remove_test_targets()
    {
        // The result is dropped because a target is often absent, which is no failure here.
        // Entries written in other letter case are removed too, since targets compare without
        // case.
        for (const char* target : {TARGET, OTHER_TARGET})
            static_cast<void>(delete_generic_credential(target));
    }

    // Only user and blob vary between tests; the comment and persistence are fixed, and the first
    // test expects exactly these values back.
    static GenericCredential entry(std::string user, std::vector<std::uint8_t> blob)
    {
        GenericCredential credential;
        credential.userName = std::move(user);
        credential.blob = std::move(blob);
        credential.comment = "contract test entry";
        credential.persist = CredentialPersist::Enterprise;
        return credential;
    }
};

const std::error_code NOT_FOUND = windows_error(WindowsError::NotFound);

TEST_F(CredentialsContract, AnEntryIsReadBackWithEveryFieldAsWritten)
{
    // The zero bytes inside the blob show that it is handled by length and not as a terminated
    // string.
    const std::vector<std::uint8_t> blob = {'f', 0, 'k', 0, 0x3D, 0xD8, 0x97, 0xDE};
    ASSERT_FALSE(write_generic_credential(TARGET, entry("Ștefan_01", blob)));

    const CredentialRead read = read_generic_credential(TARGET);
    // Must be an ASSERT, as the lines below dereference the credential.
    ASSERT_TRUE(read.credential) << read.error.message();
    EXPECT_EQ(read.credential->userName, "Ștefan_01");
    EXPECT_EQ(read.credential->blob, blob);
    EXPECT_EQ(read.credential->comment, "contract test entry");
    EXPECT_EQ(read.credential->persist, CredentialPersist::Enterprise);
    EXPECT_EQ(read_generic_credential(OTHER_TARGET).error, NOT_FOUND) << "entries are kept per target";
}

TEST_F(CredentialsContract, AWriteReplacesTheEntryAndAnEmptyBlobStaysEmpty)
{
    ASSERT_FALSE(write_generic_credential(TARGET, entry("Ana", {1, 2, 3, 4})));
    // The second write has a shorter, empty blob, so bytes left over from the first entry would
    // show up.
    ASSERT_FALSE(write_generic_credential(TARGET, entry("Bob", {})));

    const CredentialRead read = read_generic_credential(TARGET);
    ASSERT_TRUE(read.credential);
    EXPECT_EQ(read.credential->userName, "Bob");
    EXPECT_TRUE(read.credential->blob.empty());
}

TEST_F(CredentialsContract, TargetsCompareWithoutLetterCase)
{
    ASSERT_FALSE(write_generic_credential("korvanecontract-target", entry("Ana", {1, 0})));
    ASSERT_FALSE(write_generic_credential("KORVANECONTRACT-TARGET", entry("Bob", {2, 0})));

    const CredentialRead read = read_generic_credential(TARGET);
    ASSERT_TRUE(read.credential);
    EXPECT_EQ(read.credential->userName, "Bob") << "one entry, replaced by the second write";

    // Deletes with a third spelling; the read that follows proves that the single entry is gone.
    EXPECT_FALSE(delete_generic_credential("KorvaneContract-TARGET"));
    EXPECT_EQ(read_generic_credential(TARGET).error, NOT_FOUND);
}

TEST_F(CredentialsContract, AMissingEntryIsNotFoundForReadingAndDeleting)
{
    const CredentialRead read = read_generic_credential(TARGET);
    EXPECT_FALSE(read.credential);
    EXPECT_EQ(read.error, NOT_FOUND);
    EXPECT_EQ(delete_generic_credential(TARGET), NOT_FOUND);

    // After one successful delete the second must report NotFound, so success is not returned for
    // an entry that no longer exists.
    ASSERT_FALSE(write_generic_credential(TARGET, entry("Ana", {1, 0})));
    EXPECT_FALSE(delete_generic_credential(TARGET));
    EXPECT_EQ(delete_generic_credential(TARGET), NOT_FOUND) << "deleted once only";
}

// The exact wording is the system's (Wine words it differently from Windows); it must be there.
TEST(WindowsErrorContract, CodesCarryTheSystemsDescription)
{
    const std::string denied = windows_error(WindowsError::AccessDenied).message();
    const std::string notFound = windows_error(WindowsError::NotFound).message();
    EXPECT_FALSE(denied.empty());
    EXPECT_NE(denied, notFound);
    // A message containing this phrase does not count as the system's own description.
    EXPECT_EQ(denied.find("Windows error"), std::string::npos) << denied;
    EXPECT_NE(denied.back(), '\n');
    // The raw number and the named enumerator must produce equal codes.
    EXPECT_EQ(windows_error(1168), windows_error(WindowsError::NotFound));
}

TEST(WindowsErrorContract, CodesCompareWithThePortableConditionsTheyStandFor)
{
    // Comparing an error_code with std::errc goes through the category's mapping to portable
    // conditions, so callers can test for these without knowing Windows codes.
    EXPECT_EQ(windows_error(WindowsError::FileNotFound), std::errc::no_such_file_or_directory);
    EXPECT_EQ(windows_error(WindowsError::AccessDenied), std::errc::permission_denied);
    EXPECT_EQ(windows_error(WindowsError::InvalidHandle), std::errc::bad_file_descriptor);
    EXPECT_EQ(windows_error(WindowsError::InvalidParameter), std::errc::invalid_argument);
    EXPECT_NE(windows_error(WindowsError::FileNotFound), std::errc::permission_denied);
    // NotFound, the code for a missing credential, must stay distinct from a missing file.
    EXPECT_NE(windows_error(WindowsError::NotFound), std::errc::no_such_file_or_directory);
    EXPECT_NE(windows_error(WindowsError::NotFound), windows_error(WindowsError::FileNotFound));
}

} // namespace
} // namespace korvane::platform
