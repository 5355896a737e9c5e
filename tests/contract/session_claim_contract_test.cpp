#include "integration/platform/session_claim.h"
#include "integration/platform/processes.h"
#include "integration/platform/windows_error.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace korvane::platform {
namespace {

// A name no other run of this test meets.
std::string own_name(const std::string& what)
{
    return "korvane-contract-" + what + "-" + std::to_string(current_process_id());
}

const std::error_code TAKEN = windows_error(WindowsError::AlreadyExists);

TEST(SessionClaimContract, OneHolderAtATimeUntilItLetsGo)
{
    const std::string name = own_name("one");
    SessionClaim first = SessionClaim::take(name);
    ASSERT_TRUE(first.held()) << first.error().message();
    EXPECT_FALSE(first.error());

    // Refused within the holder's own process too, and on another thread.
    const SessionClaim second = SessionClaim::take(name);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.error(), TAKEN);
    std::error_code onThread;
    std::thread([&name, &onThread] { onThread = SessionClaim::take(name).error(); }).join();
    EXPECT_EQ(onThread, TAKEN);

    first.release();
    EXPECT_FALSE(first.held());
    const SessionClaim after = SessionClaim::take(name);
    EXPECT_TRUE(after.held()) << "a let-go name is free again: " << after.error().message();
}

TEST(SessionClaimContract, ARefusedClaimLeavesTheHolderHoldingAndAMovedClaimHolds)
{
    const std::string name = own_name("moved");
    SessionClaim holder = SessionClaim::take(name);
    ASSERT_TRUE(holder.held());
    // A refused claim's end must not free the name it never had.
    { const SessionClaim refused = SessionClaim::take(name); }
    EXPECT_EQ(SessionClaim::take(name).error(), TAKEN);

    SessionClaim moved = std::move(holder);
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(SessionClaim::take(name).error(), TAKEN);
    moved = SessionClaim::take(own_name("other"));
    EXPECT_TRUE(moved.held()) << "names do not meet";
    EXPECT_TRUE(SessionClaim::take(name).held()) << "the overwritten claim let its name go";
}

TEST(SessionClaimContract, ANameWithANulIsRefused)
{
    const std::string name = own_name("nul");
    const SessionClaim cut = SessionClaim::take(name + std::string(1, '\0') + "tail");
    EXPECT_FALSE(cut.held());
    EXPECT_EQ(cut.error(), windows_error(WindowsError::InvalidParameter));
}

} // namespace
} // namespace korvane::platform
