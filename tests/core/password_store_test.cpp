/*
 * Checks where passwords are placed among the system's credentials and what is read back. The
 * layout has one bare target, which holds the entry stored last, and one target for each user,
 * which holds the entry moved aside when another store took the bare target. A scenario runs its
 * steps in order, then looks at the raw targets, then reads through get_password. Further tests
 * cover moving a password to a new nickname and telling a missing entry from a failed read.
 */
#include "integration/core/password_store.h"
#include "integration/platform/credentials.h"

#include "support/credential_targets.h"

#include <gtest/gtest.h>

#include <vector>

// Runs against the stand-in's vault natively and against Wine's Credential Manager in the cross
// build. The secrets are fake and are compared without being printed all the same.

namespace korvane::integration {
namespace {

using korvane::testing::CredentialServiceGuard;
using korvane::testing::ExpectedEntry;
using korvane::testing::holds_entry;
using korvane::testing::same_secret;

// One action of a scenario. The three functions below fill in the members that its kind uses and
// leave the others empty.
struct Step {
    enum class Kind { Store, Delete, ForeignWrite } kind;
    std::string user;
    std::string secret;              // Store
    std::vector<std::uint8_t> blob;  // ForeignWrite: a bare entry as another writer leaves it
};

Step store(std::string user, std::string secret)
{
    return {Step::Kind::Store, std::move(user), std::move(secret), {}};
}

Step remove(std::string user)
{
    return {Step::Kind::Delete, std::move(user), {}, {}};
}

// Keeps the bytes of the text as they are, without the UTF-16 encoding that a stored password
// gets. "fake-ä" is seven bytes long, an odd count, so it can only be read as UTF-8.
Step foreign_bare_entry(std::string user, std::string_view utf8Blob)
{
    return {Step::Kind::ForeignWrite, std::move(user), {}, std::vector<std::uint8_t>(utf8Blob.begin(), utf8Blob.end())};
}

// An entry of NONE means that the target must be empty. As the empty user stands for the bare
// target, the target of the empty nickname cannot be named here; the scenario that uses it checks
// it by reading.
struct Placement {
    std::string user; // empty: the bare target
    std::optional<ExpectedEntry> entry;
};

// NONE expects no password at all, which differs from an empty string, a password that was stored
// and is empty.
struct Read {
    std::string user;
    std::optional<std::string> secret;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    std::vector<Placement> placements;
    std::vector<Read> reads;
};

const std::nullopt_t NONE = std::nullopt;

TEST(PasswordStore, PlacesReadsAndDeletesEntriesInTheSharedLayout)
{
    // When Ana stores twice, her first entry moves to her own target and the second takes the bare
    // one; a read prefers the bare one and gives fake-ana-2. Deleting Ana therefore has to clear
    // both, or fake-ana-1 would come back. Targets ignore letter case but user names do not: after
    // Ana, ana and Bob have stored, ana's entry has replaced Ana's in the target they share, and a
    // read for Ana must find nothing instead of ana's password.
    const Scenario scenarios[] = {
        {"Ana then Bob", {store("Ana", "fake-ana-1"), store("Bob", "fake-bob-1")},
            {{"", ExpectedEntry{"Bob", "fake-bob-1"}}, {"Ana", ExpectedEntry{"Ana", "fake-ana-1"}}, {"Bob", NONE}},
            {{"Ana", "fake-ana-1"}, {"Bob", "fake-bob-1"}}},
        {"Ana twice", {store("Ana", "fake-ana-1"), store("Ana", "fake-ana-2")},
            {{"", ExpectedEntry{"Ana", "fake-ana-2"}}, {"Ana", ExpectedEntry{"Ana", "fake-ana-1"}}},
            {{"Ana", "fake-ana-2"}}},
        {"Ana twice, then delete Ana", {store("Ana", "fake-ana-1"), store("Ana", "fake-ana-2"), remove("Ana")},
            {{"", NONE}, {"Ana", NONE}},
            {{"Ana", NONE}}},
        {"Ana, Bob, delete Bob", {store("Ana", "fake-ana-1"), store("Bob", "fake-bob-1"), remove("Bob")},
            {{"", NONE}, {"Ana", ExpectedEntry{"Ana", "fake-ana-1"}}, {"Bob", NONE}},
            {{"Ana", "fake-ana-1"}, {"Bob", NONE}}},
        {"Ana, Bob, delete Ana", {store("Ana", "fake-ana-1"), store("Bob", "fake-bob-1"), remove("Ana")},
            {{"", ExpectedEntry{"Bob", "fake-bob-1"}}, {"Ana", NONE}},
            {{"Ana", NONE}, {"Bob", "fake-bob-1"}}},
        {"a nickname without entries", {store("Ana", "fake-ana-1"), remove("Zed")},
            {{"", ExpectedEntry{"Ana", "fake-ana-1"}}, {"Zed", NONE}},
            {{"Zed", NONE}, {"Ana", "fake-ana-1"}}},
        {"letter case of user names counts", {store("Ana", "fake-ana-1")},
            {},
            {{"ana", NONE}, {"ANA", NONE}}},
        {"a nickname in other letter case never takes the copy that shares its target",
            {store("Ana", "fake-ana-1"), store("ana", "fake-ana-2"), store("Bob", "fake-bob-1")},
            {{"", ExpectedEntry{"Bob", "fake-bob-1"}}, {"Ana", ExpectedEntry{"ana", "fake-ana-2"}}},
            {{"Ana", NONE}, {"ana", "fake-ana-2"}}},
        {"a character above U+FFFF", {store("Ana", "fake-🚗-1"), store("Bob", "fake-bob-1")},
            {{"Ana", ExpectedEntry{"Ana", "fake-🚗-1"}}},
            {{"Ana", "fake-🚗-1"}}},
        {"a password that begins with U+FEFF", {store("Ana", "\uFEFFfake-ana-1"), store("Bob", "fake-bob-1")},
            {{"Ana", ExpectedEntry{"Ana", "\uFEFFfake-ana-1"}}},
            {{"Ana", "\uFEFFfake-ana-1"}}},
        {"the empty password", {store("Ana", ""), store("Bob", "fake-bob-1")},
            {{"Ana", ExpectedEntry{"Ana", ""}}},
            {{"Ana", ""}}},
        {"an odd-length UTF-8 blob of another writer", {foreign_bare_entry("Ana", "fake-ä")},
            {},
            {{"Ana", "fake-ä"}}},
        {"the same, moved aside by a store", {foreign_bare_entry("Ana", "fake-ä"), store("Bob", "fake-bob-1")},
            {{"", ExpectedEntry{"Bob", "fake-bob-1"}}, {"Ana", ExpectedEntry{"Ana", "fake-ä"}}},
            {{"Ana", "fake-ä"}}},
        {"an empty nickname never takes another user's entry", {store("Ana", "fake-ana-1")},
            {},
            {{"", NONE}, {"Ana", "fake-ana-1"}}},
        {"an empty nickname finds its own entries", {store("", "fake-none-1"), store("Ana", "fake-ana-1")},
            {{"", ExpectedEntry{"Ana", "fake-ana-1"}}},
            {{"", "fake-none-1"}, {"Ana", "fake-ana-1"}}},
    };

    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // Made anew for each scenario, whose expected placements count on no entries from the one
        // before.
        const CredentialServiceGuard service({"Ana", "Bob", "Zed", ""});

        std::string printed;
        for (const Step& step : scenario.steps) {
            ::testing::internal::CaptureStdout();
            // These starting values mean success, so the checks after the switch pass for the
            // kinds of step that do not set them.
            bool stored = true;
            std::error_code written;
            switch (step.kind) {
            case Step::Kind::Store:
                stored = store_password(step.user, step.secret);
                break;
            case Step::Kind::Delete:
                delete_password(step.user);
                break;
            case Step::Kind::ForeignWrite: {
                platform::GenericCredential entry;
                entry.userName = step.user;
                entry.blob = step.blob;
                // Written directly to the bare target, past store_password, so nothing is encoded
                // and no earlier entry is moved aside.
                written = platform::write_generic_credential(service.bare(), entry);
                break;
            }
            }
            // The capture ends before the checks below, because GoogleTest reports failures on
            // standard output and they would be swallowed. The text is gathered over all steps and
            // compared once.
            printed += ::testing::internal::GetCapturedStdout();
            EXPECT_TRUE(stored) << "storing for " << step.user;
            // Stops the whole test, since the placements and reads that follow would be
            // meaningless without this entry.
            ASSERT_FALSE(written) << written.message();
        }
        EXPECT_EQ(printed, "") << "the steps succeeded and said nothing";
        for (const Placement& placement : scenario.placements) {
            // Looks at the targets themselves, which shows a misplaced entry that a read alone
            // could hide by finding the password in the other place.
            const std::string target = placement.user.empty() ? service.bare() : service.user_target(placement.user);
            EXPECT_TRUE(holds_entry(target, placement.entry));
        }
        for (const Read& read : scenario.reads)
            EXPECT_TRUE(same_secret(get_password(read.user), read.secret)) << "reading \"" << read.user << "\"";
    }
}

TEST(PasswordStore, ARenameMovesThePasswordToTheNewNickname)
{
    struct Rename {
        const char* name;
        // The order matters: the last pair ends up in the bare target, and those before it have
        // been moved to the targets of their users.
        std::vector<std::pair<std::string, std::string>> storedBefore;
        std::string from;
        std::string to;
        PasswordMove outcome;
        std::vector<Read> reads;
    };
    // When only the letter case changes, the old and new nickname share a user target, so clearing
    // the old entry must not take the moved one with it. With Bob or Carl stored last, the
    // password comes from Ana's own target and theirs must survive. In the stale case "ana" sits
    // in the bare target, where a read looks first, so it has to give way to the moved password.
    // An empty saved password is not moved and stays with the old nickname.
    const Rename renames[] = {
        {"to another nickname", {{"Ana", "fake-ana-1"}}, "Ana", "Dan", PasswordMove::moved,
            {{"Dan", "fake-ana-1"}, {"Ana", NONE}}},
        {"only the letter case, from the bare target", {{"Ana", "fake-ana-1"}}, "Ana", "ana", PasswordMove::moved,
            {{"ana", "fake-ana-1"}, {"Ana", NONE}}},
        {"only the letter case, from the user target", {{"Ana", "fake-ana-1"}, {"Bob", "fake-bob-1"}}, "Ana", "ana",
            PasswordMove::moved, {{"ana", "fake-ana-1"}, {"Ana", NONE}, {"Bob", "fake-bob-1"}}},
        {"only the letter case, while another account holds the bare target",
            {{"Ana", "fake-ana-1"}, {"Bob", "fake-bob-1"}, {"Carl", "fake-carl-1"}}, "Ana", "ANA", PasswordMove::moved,
            {{"ANA", "fake-ana-1"}, {"Ana", NONE}, {"Bob", "fake-bob-1"}, {"Carl", "fake-carl-1"}}},
        {"the new nickname held a stale entry in other case", {{"Ana", "fake-ana-1"}, {"ana", "fake-stale"}}, "Ana",
            "ana", PasswordMove::moved, {{"ana", "fake-ana-1"}, {"Ana", NONE}}},
        {"without a saved password", {{"Bob", "fake-bob-1"}}, "Ana", "Dan", PasswordMove::nothing_to_move,
            {{"Dan", NONE}, {"Bob", "fake-bob-1"}}},
        {"with an empty saved password", {{"Ana", ""}}, "Ana", "Dan", PasswordMove::nothing_to_move,
            {{"Dan", NONE}, {"Ana", ""}}},
        {"to the same nickname", {{"Ana", "fake-ana-1"}}, "Ana", "Ana", PasswordMove::nothing_to_move,
            {{"Ana", "fake-ana-1"}}},
    };

    for (const Rename& rename : renames) {
        SCOPED_TRACE(rename.name);
        const CredentialServiceGuard service({"Ana", "ana", "ANA", "Bob", "Carl", "Dan"});
        ::testing::internal::CaptureStdout();
        for (const auto& [user, secret] : rename.storedBefore)
            ASSERT_TRUE(store_password(user, secret));
        EXPECT_EQ(move_password(rename.from, rename.to), rename.outcome);
        // Covers the stores as well as the move, as the capture began before them.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        for (const Read& read : rename.reads)
            EXPECT_TRUE(same_secret(get_password(read.user), read.secret)) << "reading \"" << read.user << "\"";
    }
}

TEST(PasswordStore, AReadTellsNoEntryFromAnEntry)
{
    const CredentialServiceGuard service({"Ana", "Bob"});
    ASSERT_TRUE(store_password("Ana", "fake-ana-1"));
    // An absent entry is an answer and not an error: failed stays false and only the password is
    // empty. A caller has to look at failed first, since an empty password alone does not say
    // which of the two happened.
    const PasswordRead none = read_password("Bob");
    EXPECT_FALSE(none.failed);
    EXPECT_FALSE(none.password.has_value());
    const PasswordRead found = read_password("Ana");
    EXPECT_FALSE(found.failed);
    EXPECT_TRUE(same_secret(found.password, "fake-ana-1"));
}

} // namespace
} // namespace korvane::integration
