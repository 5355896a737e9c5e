/*
 * Puts the password store through store, read, delete and move while one chosen credential call
 * fails, then compares the answer, the printed text and the entries left behind. The store keeps
 * the latest entry under the bare target and moves an earlier occupant to a target of the form
 * user@service, so most expectations are about which of the two targets holds what. Each scenario
 * builds its entries first, arms the failure next and only then acts, because an armed failure is
 * spent on the first matching call. CredentialServiceGuard must be alive throughout, since it sets
 * the service name from which targets are built.
 */
#include "integration/core/password_store.h"
#include "integration/platform/credentials.h"
#include "integration/platform/standin/credentials_control.h"

#include "support/credential_targets.h"

#include <gtest/gtest.h>


// What only the stand-in's vault can show: a Credential Manager call that fails.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using standin::CredentialCall;
using korvane::testing::CredentialServiceGuard;
using korvane::testing::ExpectedEntry;
using korvane::testing::holds_entry;
using korvane::testing::same_secret;

constexpr std::uint32_t ACCESS_DENIED = 5;
constexpr std::uint32_t NO_SUCH_LOGON_SESSION = 1312;
constexpr const char* SECRET = "fake-bob-secret";

struct Failure {
    CredentialCall call;
    std::uint32_t error;
    // A view, so it has to refer to storage that outlives the case; the tables below use string
    // literals.
    std::string_view targetUser; // empty: the bare target
};

struct Placement {
    std::string user; // empty: the bare target
    // Without a value the target must hold nothing, which is checked as strictly as a wrong entry.
    std::optional<ExpectedEntry> entry;
};

struct FailureCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> storedBefore;
    Failure failure;
    enum class Action { StoreBob, ReadAna, DeleteAna } action;
    std::vector<Placement> placements;
    int writesAfterFailure; // credential writes the action made, failed ones included
};

// Two secrets for one user show which of two successive stores ended up under which target.
const ExpectedEntry ANA_1{"Ana", "fake-ana-1"};
const ExpectedEntry ANA_2{"Ana", "fake-ana-2"};
// Converts to an empty optional of either type, so it serves both as "no entry" and as "no
// password".
const std::nullopt_t NONE = std::nullopt;

class PasswordStoreOnStandIn : public ::testing::Test {
protected:
    void SetUp() override { standin::reset_credentials(); }
    // Drops call counts and any failure still armed, so that neither reaches the next test.
    void TearDown() override { standin::reset_credentials(); }

    // Reads the current service name, so call it only while a guard is alive; with the guards used
    // here "Ana" gives "Ana@KorvaneTestService".
    static std::string target_of(const std::string& user)
    {
        return user.empty() ? CredentialServiceGuard::bare() : CredentialServiceGuard::user_target(user);
    }
};

TEST_F(PasswordStoreOnStandIn, AFailingCallEndsTheOperationWhereItFails)
{
    using enum FailureCase::Action;
    const std::vector<std::pair<std::string, std::string>> anaOnce = {{"Ana", "fake-ana-1"}};
    // The second store moves the first secret aside even for the same user: the bare target then
    // holds fake-ana-2 and Ana's own target fake-ana-1.
    const std::vector<std::pair<std::string, std::string>> anaTwice = {{"Ana", "fake-ana-1"}, {"Ana", "fake-ana-2"}};
    // Bob's store displaces Ana, so reading Ana has to pass the bare target and go on to her own.
    const std::vector<std::pair<std::string, std::string>> anaThenBob = {{"Ana", "fake-ana-1"}, {"Bob", "fake-bob-1"}};

    // The rows follow the order of calls in each operation. Storing Bob over Ana reads the bare
    // target, writes Ana's copy, then overwrites the bare target, so a failure at these steps
    // leaves 0, 1 or 2 attempted writes. Deleting handles the bare target before the user target:
    // when the second delete fails, the bare entry is already gone while Ana's own remains.
    const FailureCase cases[] = {
        {"a read error stops a store before its first write", anaOnce, {CredentialCall::Read, NO_SUCH_LOGON_SESSION, ""},
            StoreBob, {{"", ANA_1}, {"Ana", NONE}}, 0},
        {"a failed copy stops a store before the bare target", anaOnce, {CredentialCall::Write, ACCESS_DENIED, "Ana"},
            StoreBob, {{"", ANA_1}, {"Ana", NONE}}, 1},
        {"a failed second write leaves the copy", anaOnce, {CredentialCall::Write, ACCESS_DENIED, ""},
            StoreBob, {{"", ANA_1}, {"Ana", ANA_1}}, 2},
        {"a read error of the bare target gives no password", anaOnce, {CredentialCall::Read, ACCESS_DENIED, ""},
            ReadAna, {{"", ANA_1}}, 0},
        {"a read error of the user target gives no password", anaThenBob, {CredentialCall::Read, ACCESS_DENIED, "Ana"},
            ReadAna, {{"Ana", ANA_1}}, 0},
        {"a read error stops a delete", anaTwice, {CredentialCall::Read, ACCESS_DENIED, ""},
            DeleteAna, {{"", ANA_2}, {"Ana", ANA_1}}, 0},
        {"a delete error stops a delete", anaTwice, {CredentialCall::Delete, ACCESS_DENIED, ""},
            DeleteAna, {{"", ANA_2}, {"Ana", ANA_1}}, 0},
        {"a failed user-target delete keeps that entry", anaTwice, {CredentialCall::Delete, ACCESS_DENIED, "Ana"},
            DeleteAna, {{"", NONE}, {"Ana", ANA_1}}, 0},
    };

    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row needs its own reset to start from an
        // empty vault.
        standin::reset_credentials();
        const CredentialServiceGuard service({"Ana", "Bob"});
        bool setUp = true;
        ::testing::internal::CaptureStdout();
        // The store call stands before the && so that it still runs after an earlier one has
        // failed.
        for (const auto& [user, secret] : c.storedBefore)
            setUp = store_password(user, secret) && setUp;
        static_cast<void>(::testing::internal::GetCapturedStdout());
        // Asserted only after the capture has ended, because a fatal failure returns from the test
        // and would leave stdout captured.
        ASSERT_TRUE(setUp);

        // Armed after the preparation, whose own reads and writes would otherwise use up the
        // failure.
        standin::fail_next_credential_call(c.failure.call, c.failure.error, target_of(std::string(c.failure.targetUser)));
        // The counter already includes the writes of the preparation, so only the difference
        // belongs to the action.
        const int writesBefore = standin::credential_calls(CredentialCall::Write);
        // Both results start at their failure values, which lets one pair of checks serve every
        // action, including a delete that sets neither.
        bool stored = false;
        std::optional<std::string> read;
        ::testing::internal::CaptureStdout();
        switch (c.action) {
        case StoreBob:
            stored = store_password("Bob", SECRET);
            break;
        case ReadAna:
            read = get_password("Ana");
            break;
        case DeleteAna:
            delete_password("Ana");
            break;
        }
        const std::string printed = ::testing::internal::GetCapturedStdout();

        EXPECT_FALSE(stored) << "a store answers false";
        EXPECT_TRUE(same_secret(read, NONE)) << "a read answers none";

        EXPECT_EQ(standin::credential_calls(CredentialCall::Write) - writesBefore, c.writesAfterFailure);
        // These checks read the vault themselves, so they rely on the action having used up an
        // armed read failure.
        for (const Placement& placement : c.placements)
            EXPECT_TRUE(holds_entry(target_of(placement.user), placement.entry));
        EXPECT_EQ(printed.find(SECRET), std::string::npos) << "the secret is never printed";
    }
}

TEST_F(PasswordStoreOnStandIn, AFailedStoreWritesOneWarningThatNamesTheFailureAndNotTheSecret)
{
    const CredentialServiceGuard service({"Bob"});
    // No target is named here. The vault is empty, so there is no occupant to copy and the first
    // write is the one to the bare target.
    standin::fail_next_credential_call(CredentialCall::Write, NO_SUCH_LOGON_SESSION);

    ::testing::internal::CaptureStdout();
    const bool stored = store_password("Bob", SECRET);
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_FALSE(stored);
    // Comparing the whole output proves that there is one line only, with the failing call, the
    // target, the system's text and the code, and no secret.
    EXPECT_EQ(printed,
        "[WARN] Nu am putut salva parola pentru Bob: CredWriteW KorvaneTestService: A specified logon session does "
        "not exist. It may already have been terminated. (1312)\n");
}

TEST_F(PasswordStoreOnStandIn, AnUnreadableOccupantStopsAStoreButCanStillBeDeleted)
{
    const CredentialServiceGuard service({"Ana", "Bob"});
    platform::GenericCredential foreign;
    foreign.userName = "Ana";
    // A single byte is half a UTF-16 unit, and 0xFF occurs nowhere in valid UTF-8.
    foreign.blob = {0xFF}; // neither UTF-16 nor UTF-8
    // Written through the platform layer, since store_password encodes its secrets as readable
    // text. The result is an error value, so false means the write succeeded.
    ASSERT_FALSE(platform::write_generic_credential(service.bare(), foreign));

    ::testing::internal::CaptureStdout();
    // Bob's store would have to move Ana's entry aside first, and it gives up when that entry
    // cannot be decoded.
    const bool stored = store_password("Bob", SECRET);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(stored);
    EXPECT_NE(printed.find("holds no readable text"), std::string::npos) << printed;
    EXPECT_TRUE(same_secret(get_password("Ana"), NONE));
    EXPECT_TRUE(same_secret(get_password("Bob"), NONE));

    // Deleting does not depend on decoding the secret, so the user has a way out of the blocked
    // state.
    delete_password("Ana");
    EXPECT_TRUE(holds_entry(service.bare(), NONE));
}

TEST_F(PasswordStoreOnStandIn, APasswordThatIsNoTextChangesNothing)
{
    const CredentialServiceGuard service({"Ana", "Bob"});
    ::testing::internal::CaptureStdout();
    const bool setUp = store_password("Ana", "fake-ana-1");
    const int writesBefore = standin::credential_calls(CredentialCall::Write);
    // The text check has to come before the occupant is copied; otherwise the write count would
    // rise by one although the store fails.
    const bool stored = store_password("Bob", "fake-\xff");
    const std::string printed = ::testing::internal::GetCapturedStdout();

    ASSERT_TRUE(setUp);
    EXPECT_FALSE(stored);
    EXPECT_EQ(standin::credential_calls(CredentialCall::Write), writesBefore) << "the occupant was not moved aside";
    EXPECT_TRUE(holds_entry(service.bare(), ANA_1));
    EXPECT_EQ(printed, "[WARN] Nu am putut salva parola pentru Bob: the password is not valid UTF-8 text\n");
}

TEST_F(PasswordStoreOnStandIn, AFailingStoreIsNotTakenForNoPasswordAndStopsAMove)
{
    struct MoveFailure {
        const char* name;
        Failure failure;
        PasswordMove outcome;
        bool readFailed; // what read_password("Ana") reports with the same failure armed
    };
    // Ana is stored before Bob, so her entry lies under her own target and a read tries the bare
    // target first. Either read failure therefore hits both read_password and the move. The write
    // failure leaves reading intact and shows only when the move stores Dan's entry.
    const MoveFailure cases[] = {
        {"the bare target cannot be read", {CredentialCall::Read, ACCESS_DENIED, ""}, PasswordMove::read_failed, true},
        {"the user target cannot be read", {CredentialCall::Read, ACCESS_DENIED, "Ana"}, PasswordMove::read_failed, true},
        {"the new entry cannot be written", {CredentialCall::Write, ACCESS_DENIED, ""}, PasswordMove::store_failed, false},
    };
    for (const MoveFailure& c : cases) {
        SCOPED_TRACE(c.name);
        standin::reset_credentials();
        const CredentialServiceGuard service({"Ana", "Bob", "Dan"});
        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(store_password("Ana", "fake-ana-1"));
        ASSERT_TRUE(store_password("Bob", "fake-bob-1"));

        const std::string target = target_of(std::string(c.failure.targetUser));
        standin::fail_next_credential_call(c.failure.call, c.failure.error, target);
        EXPECT_EQ(read_password("Ana").failed, c.readFailed);
        // Armed again because read_password has spent the first failure in the two read rows; in
        // the write row it made no write.
        standin::fail_next_credential_call(c.failure.call, c.failure.error, target);
        EXPECT_EQ(move_password("Ana", "Dan"), c.outcome);
        const std::string printed = ::testing::internal::GetCapturedStdout();

        EXPECT_TRUE(same_secret(get_password("Ana"), "fake-ana-1")) << "the old entry stays";
        EXPECT_TRUE(same_secret(get_password("Dan"), NONE));
        EXPECT_EQ(printed.find("fake-ana-1"), std::string::npos) << "the secret is never printed";
    }
}

} // namespace
} // namespace korvane::integration
