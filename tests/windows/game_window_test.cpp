#include "integration/core/game_processes.h"
#include "integration/core/game_windows.h"
#include "integration/core/keyboard_input.h"
#include "integration/core/process_values.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/processes.h"

#include "contract/test_window.h"
#include "reused_identifier.h"
#include "support/probed_facilities.h"
#include "support/recorded_pauses.h"
#include "support/scratch_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The typing and game operations against a real window of a process named gta_sa.exe, on Windows'
// own input, window and process services.

namespace korvane::integration {
namespace {

using korvane::testing::RecordedPauses;
using korvane::testing::ScratchFolder;
using korvane::testing::TestWindow;

// Windows does its part asynchronously; these polls give it generous time and end as soon as it is done.
bool eventually(const std::function<bool()>& condition)
{
    // A steady clock keeps the limit at 20 seconds even if the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before any waiting, so one that already holds costs nothing. It may
    // run many times and must bear repeating.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Our own windows need their messages handled to be activated.
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool bring_to_front(WindowHandle window)
{
    // Windows may refuse a request for the foreground, so success is judged by reading the
    // foreground window back, and the request is repeated on later polls.
    return eventually([window] {
        if (platform::foreground_window() == window)
            return true;
        SetForegroundWindow(reinterpret_cast<HWND>(window));
        return platform::foreground_window() == window;
    });
}

// Characters and keys are kept in separate lists, so the order between a character and a key is
// lost; only the order within a list can be checked.
struct Received {
    std::vector<unsigned long> characters;
    std::vector<std::string> keys; // "keydown 54", without the VK_PACKET keys of Unicode input
};

class GameWindowOnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(process_values().PROCESS_LIST_AVAILABLE && process_values().WINDOWS_INPUT_AVAILABLE);
        // is_gta_running() and kill_all_gta() are not limited to this test's child, so a game
        // already running would spoil the results and could be ended.
        ASSERT_FALSE(is_gta_running()) << "a game from elsewhere is running";

        const std::wstring program = (korvane::testing::from_utf8(platform::executable_folder()) / "gta_sa.exe").wstring();
        // Both paths are quoted so that spaces don't split them. CreateProcessW may write into the
        // command line, hence a modifiable string.
        std::wstring commandLine = L"\"" + program + L"\" \"" + korvane::testing::from_utf8(m_logPath).wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // Read before the process is created, to serve as a lower bound for its creation time.
        m_timeBeforeStart = platform::system_time_now();
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &m_game))
            << GetLastError();
        // Only the process handle is needed. Keeping it open lets the tests wait for the process
        // and read its exit code after it has ended.
        CloseHandle(m_game.hThread);

        // The window is recognised by its owner's process identifier, not by its title, and
        // accepted only once it is in front, where keyboard input goes.
        ASSERT_TRUE(eventually([this] {
            const WindowHandle inFront = platform::foreground_window();
            if (inFront == 0 || platform::window_owner_process(inFront) != m_game.dwProcessId)
                return false;
            m_gameWindow = inFront;
            return true;
        })) << "the game's window never came to the front";
    }

    void TearDown() override
    {
        // Null when SetUp() stopped before the process was created; TearDown() runs even then.
        if (m_game.hProcess) {
            // A timeout of zero only asks whether the process is still running, as the last test
            // has already ended it.
            if (WaitForSingleObject(m_game.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(m_game.hProcess, 0);
                // Termination completes later than the call. Without the wait, the next SetUp()
                // could still find a game running.
                WaitForSingleObject(m_game.hProcess, 20000);
            }
            CloseHandle(m_game.hProcess);
        }
    }

    // Everything the game has recorded so far.
    [[nodiscard]] Received received() const
    {
        // The whole log is read again on every call, so the result always starts from the first
        // recorded line.
        Received result;
        std::ifstream log(korvane::testing::from_utf8(m_logPath));
        std::string kind;
        std::string value;
        while (log >> kind >> value) {
            // Values are hexadecimal text: "char 1F600" becomes the number 0x1F600, while key
            // values stay as text and E7, the VK_PACKET key, is dropped.
            if (kind == "char")
                result.characters.push_back(std::stoul(value, nullptr, 16));
            else if (value != "E7")
                result.keys.push_back(kind + " " + value);
        }
        return result;
    }

    // Wait until the game has recorded the key line ("keyup D") or the character.
    bool receives(const std::string& key) const
    {
        // Finds the line anywhere in the log, so a key recorded earlier in the same test satisfies
        // the wait at once.
        return eventually([&] {
            const std::vector<std::string> keys = received().keys;
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        });
    }
    bool receivesCharacter(unsigned long character) const
    {
        return eventually([&] {
            const std::vector<unsigned long> characters = received().characters;
            return std::find(characters.begin(), characters.end(), character) != characters.end();
        });
    }

    WindowHandle m_gameWindow = 0;
    PROCESS_INFORMATION m_game{};
    platform::ProcessCreationTime m_timeBeforeStart = 0;

private:
    korvane::testing::ProbedFacilities m_facilities;
    ScratchFolder m_scratch;
    // Its initialiser uses m_scratch, which must therefore stay declared above it.
    std::string m_logPath = m_scratch.child("received.txt");
};

TEST_F(GameWindowOnWindows, ReceivesTextAboveTheBasicPlaneASingleKeyAndEnter)
{
    ASSERT_TRUE(send_text_input_win32(m_gameWindow, "aé😀"));
    ASSERT_TRUE(send_key_input_win32(m_gameWindow, 0x54));
    ASSERT_TRUE(send_enter_input_win32(m_gameWindow));

    // Enter is sent last and its release is recorded last, so once this line is there the earlier
    // input is in the log too.
    ASSERT_TRUE(receives("keyup D"));
    const Received got = received();
    // The three characters typed, at least one more from Enter, and possibly one that the 54 key
    // produces. That one depends on the keyboard layout, so only the first three and the last are
    // compared.
    ASSERT_GE(got.characters.size(), 4u);
    EXPECT_EQ(std::vector<unsigned long>(got.characters.begin(), got.characters.begin() + 3),
        (std::vector<unsigned long>{'a', 0xE9, 0x1F600}));
    EXPECT_EQ(got.characters.back(), 0x0Du) << "Enter arrives as a carriage return";
    EXPECT_EQ(got.keys, (std::vector<std::string>{"keydown 54", "keyup 54", "keydown D", "keyup D"}));
}

TEST_F(GameWindowOnWindows, ItsProcessIsFoundCreatedAfterTheTimeReadBeforeItsStart)
{
    const std::optional<GameProcess> owner = game_window_process(m_gameWindow);
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->id, m_game.dwProcessId);
    // The test process started the game itself, so it must be the parent.
    EXPECT_EQ(owner->parent, GetCurrentProcessId());
    // The system time and the creation times are one clock.
    EXPECT_GE(owner->created, m_timeBeforeStart);
    EXPECT_LE(owner->created, platform::system_time_now());

    // A window of the test process, which is no game, so no owner is reported for it.
    const TestWindow other;
    EXPECT_EQ(game_window_process(other.handle()), std::nullopt);
}

// The game's starter is this test, found with its own parent in the same listing. Where this test
// has a parent of its own (on Windows; under Wine a program started from Linux has none, though one
// that a Windows program starts names it, see GameThroughALauncherOnWindows), this test stands for a
// launcher's child between that parent and the game, on Windows' own creation times.
TEST_F(GameWindowOnWindows, ItsStarterIsFoundWithItsOwnParent)
{
    const std::optional<GameProcess> owner = game_window_process(m_gameWindow);
    ASSERT_TRUE(owner.has_value());
    platform::ProcessId ownParent = 0;
    for (const platform::ProcessEntry& entry : platform::list_processes().processes) {
        if (entry.id == GetCurrentProcessId())
            ownParent = entry.parentId;
    }
    EXPECT_EQ(owner->grandparent, ownParent);
    EXPECT_TRUE(started_by(*owner, GetCurrentProcessId(), m_timeBeforeStart));
    EXPECT_FALSE(started_by(*owner, GetCurrentProcessId() + 4, 0)) << "another launcher";
    if (ownParent == 0)
        return;
    const std::optional<platform::ProcessCreationTime> ownCreation = platform::query_process_creation_time(GetCurrentProcessId());
    ASSERT_TRUE(ownCreation.has_value());
    EXPECT_TRUE(started_by(*owner, ownParent, *ownCreation)) << "this test, started by its parent before the game";
    EXPECT_FALSE(started_by(*owner, ownParent, *ownCreation + 1)) << "this test is older than that launch";
}

TEST_F(GameWindowOnWindows, TypingStopsWhenAnotherWindowTakesTheForeground)
{
    const TestWindow other;
    // The new window may have come to the front when it was created, so the game is put back
    // first.
    ASSERT_TRUE(bring_to_front(m_gameWindow));
    {
        // The block limits the pause hook to this one call; the "#" typed later must not trigger
        // it.
        RecordedPauses pauses;
        // The switch comes once the game has taken the third character: input still queued for a
        // window that loses the foreground may be dropped or land elsewhere.
        pauses.onPause([&](std::size_t count) {
            // The third pause follows "c". Losing the foreground there must stop the typing before
            // "d", which gives the result false and exactly three pauses.
            if (count == 3) {
                EXPECT_TRUE(receivesCharacter('c'));
                EXPECT_TRUE(bring_to_front(other.handle()));
            }
        });
        EXPECT_FALSE(send_text_input_win32(m_gameWindow, "abcdef"));
        EXPECT_EQ(pauses.seconds().size(), 3u);
    }

    // A last character after the game is back in front shows that nothing else came in between.
    ASSERT_TRUE(bring_to_front(m_gameWindow));
    ASSERT_TRUE(send_text_input_win32(m_gameWindow, "#"));
    ASSERT_TRUE(receivesCharacter('#'));
    // Input arrives in order, so a stray "d", "e" or "f" would stand before the "#".
    EXPECT_EQ(received().characters, (std::vector<unsigned long>{'a', 'b', 'c', '#'}));
}

TEST_F(GameWindowOnWindows, PostedMessagesReachTheGameWindowWithoutTheForeground)
{
    const TestWindow other;
    // With another window in front, simulated keyboard input would go there; only messages
    // addressed to the game's window can reach it.
    ASSERT_TRUE(bring_to_front(other.handle()));
    ASSERT_TRUE(send_text_win32(m_gameWindow, "h😀"));
    ASSERT_TRUE(send_key_win32(m_gameWindow, 0x54));
    send_enter_win32(m_gameWindow);

    ASSERT_TRUE(receives("keyup D"));
    const Received got = received();
    // Key messages may be translated into further characters, so only the two sent as text are
    // compared.
    ASSERT_GE(got.characters.size(), 2u);
    EXPECT_EQ(got.characters[0], static_cast<unsigned long>('h'));
    EXPECT_EQ(got.characters[1], 0x1F600u) << "the code point is posted whole";
    EXPECT_EQ(got.keys, (std::vector<std::string>{"keydown 54", "keyup 54", "keydown D", "keyup D"}));
}

TEST_F(GameWindowOnWindows, IsFoundMinimisedAndEnded)
{
    const TestWindow other;
    EXPECT_FALSE(is_gta_window(other.handle()));
    ASSERT_TRUE(bring_to_front(m_gameWindow));

    EXPECT_TRUE(is_gta_running());
    EXPECT_TRUE(is_gta_active());
    EXPECT_TRUE(is_gta_window(m_gameWindow));

    minimize_gta_window();
    // Minimising takes effect in the game's own process, so the state is polled.
    EXPECT_TRUE(eventually([this] { return IsIconic(reinterpret_cast<HWND>(m_gameWindow)) != FALSE; }));

    EXPECT_TRUE(kill_all_gta());
    // Waits on the handle held since the start, which stays valid after the process ends.
    ASSERT_EQ(WaitForSingleObject(m_game.hProcess, 20000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeProcess(m_game.hProcess, &exitCode));
    // The game returns 0 when its message loop ends normally, so any other code shows that it was
    // terminated.
    EXPECT_NE(exitCode, 0u) << "ended, not closed";
    EXPECT_TRUE(eventually([] { return !is_gta_running(); }));
    EXPECT_TRUE(eventually([this] { return !is_gta_window(m_gameWindow); }));
    // With no game left there is nothing to end, and the result is false.
    EXPECT_FALSE(kill_all_gta());
}

// A game that a launcher started, the launcher being our samp.exe stand-in with "--launch", started
// by this test: this test plays the launch's samp.exe, and the launcher lingers until it is ended.
class GameThroughALauncherOnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(process_values().PROCESS_LIST_AVAILABLE && process_values().WINDOWS_INPUT_AVAILABLE);
        ASSERT_FALSE(is_gta_running()) << "a game from elsewhere is running";

        const std::filesystem::path programs = korvane::testing::from_utf8(platform::executable_folder());
        const std::wstring launcher = (programs / "korvane_test_samp.exe").wstring();
        std::wstring commandLine = L"\"" + launcher + L"\" --launch \"" + (programs / "gta_sa.exe").wstring() + L"\" \""
            + korvane::testing::from_utf8(m_scratch.child("received.txt")).wstring() + L"\"";
        const std::wstring folder = m_scratch.fsPath().wstring();
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        m_timeBeforeStart = platform::system_time_now();
        ASSERT_TRUE(CreateProcessW(launcher.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            folder.c_str(), &startup, &m_launcher))
            << GetLastError();
        CloseHandle(m_launcher.hThread);
        m_launcher.hThread = nullptr;

        // The launcher tells its game's identifier in its working folder.
        DWORD gameId = 0;
        ASSERT_TRUE(eventually([&] {
            std::ifstream told(korvane::testing::from_utf8(m_scratch.child("launcher_received.txt")));
            std::string kind;
            told >> kind >> gameId;
            return kind == "game_pid" && gameId != 0;
        })) << "the launcher did not start the game";
        m_game = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, gameId);
        ASSERT_NE(m_game, nullptr);
        m_gameId = gameId;
        ASSERT_TRUE(eventually([this] {
            const WindowHandle inFront = platform::foreground_window();
            if (inFront == 0 || platform::window_owner_process(inFront) != m_gameId)
                return false;
            m_gameWindow = inFront;
            return true;
        })) << "the game's window never came to the front";
    }

    void TearDown() override
    {
        end_launcher();
        if (m_game) {
            TerminateProcess(m_game, 0);
            WaitForSingleObject(m_game, 20000);
            CloseHandle(m_game);
        }
    }

    // Ends the launcher and lets its handle go: once the system has let the process go, nothing
    // lists it.
    void end_launcher()
    {
        if (!m_launcher.hProcess)
            return;
        TerminateProcess(m_launcher.hProcess, 0);
        WaitForSingleObject(m_launcher.hProcess, 20000);
        CloseHandle(m_launcher.hProcess);
        m_launcher.hProcess = nullptr;
        EXPECT_TRUE(eventually([this] {
            const platform::ProcessList listing = platform::list_processes();
            return std::none_of(listing.processes.begin(), listing.processes.end(),
                [this](const platform::ProcessEntry& entry) { return entry.id == m_launcher.dwProcessId; });
        })) << "the ended launcher is still listed";
    }

    [[nodiscard]] platform::ProcessId launcher_id() const { return m_launcher.dwProcessId; }

    WindowHandle m_gameWindow = 0;
    platform::ProcessId m_gameId = 0;
    platform::ProcessCreationTime m_timeBeforeStart = 0;

private:
    korvane::testing::ProbedFacilities m_facilities;
    ScratchFolder m_scratch;
    PROCESS_INFORMATION m_launcher{};
    HANDLE m_game = nullptr;
};

// The game names its launcher, and the same listing names the launcher's own starter, this test:
// the game is this test's while the launcher runs, created after the launch's start and before the
// game on Windows' own clock. Once the launcher has ended, nothing shows who started the game.
TEST_F(GameThroughALauncherOnWindows, IsItsStartersOnlyWhileTheLauncherRuns)
{
    const platform::ProcessId self = GetCurrentProcessId();
    const std::optional<GameProcess> game = game_window_process(m_gameWindow);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->id, m_gameId);
    EXPECT_EQ(game->parent, launcher_id());
    EXPECT_EQ(game->grandparent, self);
    const std::optional<platform::ProcessCreationTime> launcherCreated = platform::query_process_creation_time(launcher_id());
    ASSERT_TRUE(launcherCreated.has_value());
    EXPECT_GE(*launcherCreated, m_timeBeforeStart);
    EXPECT_LE(*launcherCreated, game->created);

    EXPECT_TRUE(started_by(*game, self, m_timeBeforeStart));
    EXPECT_TRUE(started_by(*game, launcher_id(), *launcherCreated)) << "the launcher itself";
    EXPECT_TRUE(started_by(*game, self, *launcherCreated)) << "a launch that started right as its launcher did";
    EXPECT_FALSE(started_by(*game, self, *launcherCreated + 1)) << "a launcher older than the launch";
    EXPECT_FALSE(started_by(*game, self + 4, m_timeBeforeStart)) << "another samp.exe";

    end_launcher();
    const std::optional<GameProcess> orphan = game_window_process(m_gameWindow);
    ASSERT_TRUE(orphan.has_value());
    EXPECT_EQ(orphan->parent, launcher_id());
    EXPECT_EQ(orphan->grandparent, 0U);
    EXPECT_FALSE(started_by(*orphan, self, m_timeBeforeStart));
}

// The launcher's identifier goes to a later process of this test's: the listing names this test
// as its starter again, but it was created after the game, so it cannot have started it.
TEST_F(GameThroughALauncherOnWindows, IsNotItsStartersOnceTheLaunchersIdentifierWentToALaterProcess)
{
    const platform::ProcessId self = GetCurrentProcessId();
    end_launcher();
    const std::wstring program =
        (korvane::testing::from_utf8(platform::executable_folder()) / "korvane_test_samp.exe").wstring();
    const std::optional<korvane::testing::SuspendedProcess> later =
        korvane::testing::start_suspended_with_identifier(launcher_id(), program);
    if (!later)
        GTEST_SKIP() << "the system did not hand the launcher's identifier to a later process of this test";

    const std::optional<GameProcess> game = game_window_process(m_gameWindow);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->parent, launcher_id());
    EXPECT_EQ(game->grandparent, self);
    const std::optional<platform::ProcessCreationTime> laterCreated = platform::query_process_creation_time(later->id());
    ASSERT_TRUE(laterCreated.has_value());
    EXPECT_GT(*laterCreated, game->created);
    EXPECT_FALSE(started_by(*game, self, m_timeBeforeStart));
}

} // namespace
} // namespace korvane::integration
