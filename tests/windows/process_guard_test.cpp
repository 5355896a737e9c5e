#include "integration/platform/filesystem.h"
#include "integration/platform/processes.h"

#include "support/scratch_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// The guards of terminate_process against Windows' own processes: a process that has exited while
// someone still holds its handle, and an identifier that names a process of another creation time.

namespace korvane::platform {
namespace {

// This test program started once more, running no test, so that it exits at once; or held
// suspended, so that it runs until it is ended.
class ShortLivedChild {
public:
    explicit ShortLivedChild(bool suspended = false)
    {
        const std::wstring program
            = (korvane::testing::from_utf8(executable_folder()) / "windows_process_guard_tests.exe").wstring();
        std::wstring commandLine = L"\"" + program + L"\" --gtest_filter=-*";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        m_started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | (suspended ? CREATE_SUSPENDED : 0),
                        nullptr, nullptr, &startup, &m_child)
            != FALSE;
        if (m_started)
            CloseHandle(m_child.hThread);
    }
    ~ShortLivedChild()
    {
        if (!m_started)
            return;
        if (WaitForSingleObject(m_child.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_child.hProcess, 0);
        CloseHandle(m_child.hProcess);
    }
    ShortLivedChild(const ShortLivedChild&) = delete;
    ShortLivedChild& operator=(const ShortLivedChild&) = delete;

    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] ProcessId id() const { return m_child.dwProcessId; }
    [[nodiscard]] HANDLE handle() const { return m_child.hProcess; }

    [[nodiscard]] ProcessCreationTime creation_time() const
    {
        FILETIME created{}, exited{}, kernel{}, user{};
        if (!GetProcessTimes(m_child.hProcess, &created, &exited, &kernel, &user))
            return 0;
        return (static_cast<ProcessCreationTime>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
    }

private:
    PROCESS_INFORMATION m_child{};
    bool m_started = false;
};

TEST(ProcessGuards, AnExitedProcessWhoseHandleIsStillHeldIsGone)
{
    const ShortLivedChild child;
    ASSERT_TRUE(child.started()) << GetLastError();
    const ProcessCreationTime created = child.creation_time();
    ASSERT_NE(created, 0u);
    ASSERT_EQ(WaitForSingleObject(child.handle(), 20000), WAIT_OBJECT_0);

    // Our handle keeps the process object, so the identifier still opens: the guard must see the exit.
    EXPECT_EQ(terminate_process(child.id(), created, 1), TerminationOutcome::Gone);
    DWORD exitCode = 1;
    ASSERT_TRUE(GetExitCodeProcess(child.handle(), &exitCode));
    EXPECT_EQ(exitCode, 0u) << "its own exit code, not the one of an end";
}

TEST(ProcessGuards, ARunningProcessOfAnotherCreationTimeIsNotTheListedOne)
{
    // As a recycled identifier looks: the listed process was created earlier than the one now.
    const ShortLivedChild child(/*suspended=*/true);
    ASSERT_TRUE(child.started()) << GetLastError();
    const ProcessCreationTime created = child.creation_time();
    ASSERT_NE(created, 0u);
    EXPECT_EQ(query_process_creation_time(child.id()), created);

    EXPECT_EQ(terminate_process(child.id(), created - 1, 7), TerminationOutcome::NotTheListedProcess);
    EXPECT_EQ(WaitForSingleObject(child.handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "still running";
    EXPECT_EQ(terminate_process(child.id(), created, 7), TerminationOutcome::Ended);
    ASSERT_EQ(WaitForSingleObject(child.handle(), 20000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeProcess(child.handle(), &exitCode));
    EXPECT_EQ(exitCode, 7u);
}

} // namespace
} // namespace korvane::platform
