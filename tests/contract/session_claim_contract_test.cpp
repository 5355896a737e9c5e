#include "integration/platform/session_claim.h"
#include "integration/platform/processes.h"
#include "integration/platform/windows_error.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#ifdef _WIN32
#include "integration/platform/win32/wide_text.h"

#include <windows.h>
#endif

namespace korvane::platform {
namespace {

// A name no other run of this test meets.
std::string own_name(const std::string& what)
{
    return "korvane-contract-" + what + "-" + std::to_string(current_process_id());
}

const std::error_code TAKEN = windows_error(WindowsError::AlreadyExists);

class SessionClaimContract : public ::testing::Test {
protected:
    testing::ScratchFolder m_folder;

    [[nodiscard]] SessionClaim take(const std::string& name) const { return SessionClaim::take(name, m_folder.path()); }
};

TEST_F(SessionClaimContract, OneHolderAtATimeUntilItLetsGo)
{
    const std::string name = own_name("one");
    SessionClaim first = take(name);
    ASSERT_TRUE(first.held()) << first.error().message();
    EXPECT_FALSE(first.error());
    EXPECT_FALSE(first.taken());

    // Refused within the holder's own process too, and on another thread.
    const SessionClaim second = take(name);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.taken());
    EXPECT_EQ(second.error(), TAKEN);
    std::error_code onThread;
    std::thread([this, &name, &onThread] { onThread = take(name).error(); }).join();
    EXPECT_EQ(onThread, TAKEN);

    first.release();
    EXPECT_FALSE(first.held());
    const SessionClaim after = take(name);
    EXPECT_TRUE(after.held()) << "a let-go name is free again: " << after.error().message();
}

TEST_F(SessionClaimContract, ARefusedClaimLeavesTheHolderHoldingAndAMovedClaimHolds)
{
    const std::string name = own_name("moved");
    SessionClaim holder = take(name);
    ASSERT_TRUE(holder.held());
    // A refused claim's end must not free the name it never had.
    { const SessionClaim refused = take(name); }
    EXPECT_EQ(take(name).error(), TAKEN);

    SessionClaim moved = std::move(holder);
    EXPECT_TRUE(moved.held());
    EXPECT_TRUE(take(name).taken());
    moved = take(own_name("other"));
    EXPECT_TRUE(moved.held()) << "names do not meet";
    EXPECT_TRUE(take(name).held()) << "the overwritten claim let its name go";
}

TEST_F(SessionClaimContract, ANameOfOtherCharactersIsRefused)
{
    const std::string name = own_name("refused");
    for (const std::string& refused : {name + std::string(1, '\0') + "tail", std::string(), name + "\\sub",
             name + "/sub", name + ".x"}) {
        const SessionClaim claim = take(refused);
        EXPECT_FALSE(claim.held()) << refused;
        EXPECT_FALSE(claim.taken()) << refused;
        EXPECT_EQ(claim.error(), windows_error(WindowsError::InvalidParameter)) << refused;
    }
}

#ifdef _WIN32

// A mutex of the name that grants no one any access, as one made by an elevated run is to a
// process that is not: its maker keeps its own handle, no one else may open it.
class UnopenableMutex {
public:
    explicit UnopenableMutex(const std::string& name)
    {
        ACL empty{};
        SECURITY_DESCRIPTOR descriptor{};
        if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION)
            || !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
            || !SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE))
            return;
        SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
        m_mutex = CreateMutexW(&attributes, FALSE, (L"Local\\" + win32::to_wide(name)).c_str());
    }
    ~UnopenableMutex()
    {
        if (m_mutex != nullptr)
            CloseHandle(m_mutex);
    }
    UnopenableMutex(const UnopenableMutex&) = delete;
    UnopenableMutex& operator=(const UnopenableMutex&) = delete;

    [[nodiscard]] bool made() const { return m_mutex != nullptr; }

private:
    HANDLE m_mutex = nullptr;
};

TEST_F(SessionClaimContract, AHolderThisCallerMayNotOpenStillHasTheName)
{
    const std::string name = own_name("denied");
    const UnopenableMutex other(name);
    ASSERT_TRUE(other.made());
    const SessionClaim claim = take(name);
    EXPECT_FALSE(claim.held());
    EXPECT_TRUE(claim.taken()) << claim.error().message();
    EXPECT_EQ(claim.error(), windows_error(WindowsError::AccessDenied));
}

#endif

} // namespace
} // namespace korvane::platform
