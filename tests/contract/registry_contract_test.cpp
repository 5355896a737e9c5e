/*
 * Checks creating, opening, writing, reading and deleting registry keys below the current user's
 * root. The fixture's sandbox supplies that root, and SetUp and TearDown clear the test's keys
 * under it, so each test starts with KEY and PARENT missing. Writing goes through an opened key
 * object, while reading and deleting take a path. Calls that return only an error are expected to
 * be false on success.
 */
#include "integration/platform/registry.h"
#include "integration/platform/windows_error.h"

#include "support/registry_sandbox.h"

#include <gtest/gtest.h>

namespace korvane::platform {
namespace {

// A key of this test only, inside a sandboxed current-user root, removed before and after each test.
constexpr const char* KEY = "Software\\KorvaneContract\\Nested";
// Cleanup deletes this key rather than KEY, because deleting it takes Nested along.
constexpr const char* PARENT = "Software\\KorvaneContract";

const std::error_code FILE_NOT_FOUND = windows_error(WindowsError::FileNotFound);

class RegistryContract : public ::testing::Test {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so both deletions run
    // while the sandbox exists.
    korvane::testing::RegistrySandbox sandbox;

    // The result is dropped because a missing key, the usual case here, answers FILE_NOT_FOUND.
    void SetUp() override { static_cast<void>(delete_current_user_key(PARENT)); }
    void TearDown() override { static_cast<void>(delete_current_user_key(PARENT)); }
};

TEST_F(RegistryContract, AMissingKeyCannotBeOpenedButCanBeCreatedWithItsParents)
{
    const RegistryKeyOpen missing = open_current_user_key_for_writing(KEY);
    EXPECT_FALSE(missing.key);
    EXPECT_EQ(missing.error, FILE_NOT_FOUND);

    RegistryKeyOpen created = create_current_user_key(KEY);
    ASSERT_TRUE(created.key) << created.error.message();
    EXPECT_FALSE(created.key->close());

    RegistryKeyOpen opened = open_current_user_key_for_writing(KEY);
    ASSERT_TRUE(opened.key) << opened.error.message();
    EXPECT_TRUE(open_current_user_key_for_writing(PARENT).key) << "the parent was created too";

    RegistryKeyOpen again = create_current_user_key(KEY);
    EXPECT_TRUE(again.key) << "creating an existing key opens it";
}

TEST_F(RegistryContract, StringValuesAreReadBackAndReplaced)
{
    RegistryKeyOpen created = create_current_user_key(KEY);
    ASSERT_TRUE(created.key);
    // The first two cases share a name, so the second write must replace the first value instead
    // of failing or adding to it.
    const struct {
        const char* name;
        std::string value;
    } cases[] = {
        {"gta_sa_exe", "C:\\Games\\GTA SA\\gta_sa.exe"},
        {"gta_sa_exe", "D:\\Jocuri\\Ștefan 🚗\\gta_sa.exe"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(created.key->set_string_value(c.name, c.value));
        EXPECT_EQ(read_current_user_string(KEY, c.name).value, c.value);
    }
    EXPECT_EQ(read_current_user_string(KEY, "GTA_SA_EXE").value, "D:\\Jocuri\\Ștefan 🚗\\gta_sa.exe")
        << "value names compare without letter case";
    EXPECT_EQ(read_current_user_string("SOFTWARE\\korvanecontract\\NESTED", "empty").value, "")
        << "key paths compare without letter case";
    EXPECT_EQ(read_current_user_string(KEY, "missing").error, FILE_NOT_FOUND);
}

TEST_F(RegistryContract, ADeletedKeyIsGoneWithItsValuesAndSubkeys)
{
    {
        // The inner block destroys the key object before the deletion below, so no handle of this
        // test is still open on the key.
        RegistryKeyOpen created = create_current_user_key(KEY);
        ASSERT_TRUE(created.key);
        ASSERT_FALSE(created.key->set_string_value("value", "x"));
    }
    EXPECT_FALSE(delete_current_user_key(PARENT));
    EXPECT_EQ(read_current_user_string(KEY, "value").error, FILE_NOT_FOUND);
    EXPECT_EQ(open_current_user_key_for_writing(PARENT).error, FILE_NOT_FOUND);
    EXPECT_EQ(delete_current_user_key(PARENT), FILE_NOT_FOUND);
}

TEST_F(RegistryContract, TextWithAnEmbeddedNulIsRefusedNotCutShort)
{
    // Built by count, because a "\0" literal converted to a string would stop at its NUL and be
    // empty.
    const std::string nul(1, '\0');
    EXPECT_FALSE(create_current_user_key(KEY + nul + "x").key);
    // A path cut at the NUL would have created KEY, and PARENT with it, so a missing PARENT shows
    // that nothing was made.
    EXPECT_EQ(open_current_user_key_for_writing(PARENT).error, FILE_NOT_FOUND) << "nothing was created";

    RegistryKeyOpen created = create_current_user_key(KEY);
    ASSERT_TRUE(created.key);
    EXPECT_TRUE(created.key->set_string_value("value", "C:\\GTA" + nul + "\\gta_sa.exe"));
    EXPECT_TRUE(created.key->set_string_value("value" + nul + "x", "text"));
    // Cut at the NUL, either refused write would have stored something under the name value.
    EXPECT_EQ(read_current_user_string(KEY, "value").error, FILE_NOT_FOUND);
    EXPECT_TRUE(read_current_user_string(KEY + nul, "value").error);
    // Cut at the NUL, this path would name PARENT and delete the whole test key.
    EXPECT_TRUE(delete_current_user_key(PARENT + nul + "x"));
    EXPECT_FALSE(read_current_user_string(KEY, "missing").value);
}

TEST_F(RegistryContract, EveryPathIsTakenBelowTheCurrentUserRoot)
{
    {
        RegistryKeyOpen created = create_current_user_key(KEY);
        ASSERT_TRUE(created.key);
        ASSERT_FALSE(created.key->set_string_value("value", "inside"));
    }
    // The root is state shared by the whole process, so it is saved here and put back after the
    // two reads. TearDown deletes PARENT below whatever root is then set.
    const std::string root = current_user_root();
    ASSERT_EQ(root, sandbox.root());
    set_current_user_root("");
    // The first path spells out the sandbox root and must reach the value; the second leaves it
    // out and must not.
    const RegistryStringRead fromTheTop = read_current_user_string(root + "\\" + KEY, "value");
    const RegistryStringRead unrooted = read_current_user_string(KEY, "value");
    set_current_user_root(root);

    EXPECT_EQ(fromTheTop.value, "inside");
    EXPECT_EQ(unrooted.error, FILE_NOT_FOUND) << "nothing was written outside the root";
}

} // namespace
} // namespace korvane::platform
