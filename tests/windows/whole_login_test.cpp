// A whole login on Windows' own services: two accounts, one by the CLEO signal and one by a saved
// timer, go through the real registry, CreateProcessW, the Credential Manager, the foreground
// checks, SendInput, "/sleep" and ShowWindow. samp.exe and gta_sa.exe are small programs of ours
// that record what reached them. The second game is slow: when the second timer fires, the first
// game, logged in, is in front, and only the second account's own game may take its password.
// A game that another program started gets nothing, and so does one whose samp.exe started it
// through a launcher that has exited; one whose launcher lingers gets the password.

#include "integration/core/game_processes.h"
#include "integration/core/password_store.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/processes.h"
#include "login/login_sequence.h"
#include "login/recording_host.h"
#include "support/cleo_fixture.h"
#include "support/credential_targets.h"
#include "support/environment_guard.h"
#include "support/probed_facilities.h"
#include "support/registry_sandbox.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

namespace korvane::testing {
namespace {

// Steps run at their real time, from the test's own loop; at `speed` times that pace when it is more
// than 1 (the steps' delays and the monotonic clock; the wall clock stays the system's, which stamps
// the files the game writes).
class RealTimeScheduler final : public login::Scheduler {
public:
    explicit RealTimeScheduler(double speed = 1.0) : m_speed(speed) {}

    void schedule(std::chrono::milliseconds delay, Step step) override
    {
        const auto paced = std::chrono::duration_cast<std::chrono::steady_clock::duration>(delay / m_speed);
        m_steps.emplace(std::make_pair(std::chrono::steady_clock::now() + paced, m_order++), std::move(step));
    }
    [[nodiscard]] double wall_clock_seconds() const override
    {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    [[nodiscard]] double monotonic_seconds() const override
    {
        return std::chrono::duration<double>(m_start.time_since_epoch()).count()
            + std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count() * m_speed;
    }
    [[nodiscard]] std::int64_t elapsed_ms() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    }

    // Alternates between asking done and running the steps that are due, until done says yes or
    // the limit has passed. The limit is looked at between rounds, so a long step can overrun it.
    bool run_until(const std::function<bool()>& done, std::chrono::seconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            while (!m_steps.empty() && m_steps.begin()->first.first <= std::chrono::steady_clock::now()) {
                // The step is moved out and erased before it runs, because it may schedule further
                // steps and so change the map. One that it adds with no delay is picked up by this
                // same loop.
                Step step = std::move(m_steps.begin()->second);
                m_steps.erase(m_steps.begin());
                step();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    using Key = std::pair<std::chrono::steady_clock::time_point, std::uint64_t>;
    double m_speed;
    std::map<Key, Step> m_steps;
    // Makes keys unique. Without it, emplace would drop a second step due at the same instant;
    // with it, such steps run in the order they were scheduled.
    std::uint64_t m_order = 0;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Waits for `condition` without running any step of the sequence.
bool wait_for(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A missing file gives no lines, so callers need no check of their own.
std::vector<std::string> lines_of(const std::string& path)
{
    std::ifstream input(from_utf8(path), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(input, line))
        lines.push_back(line);
    return lines;
}

// The blank after the kind belongs to the match: kind "arg" turns "arg -nWineBob" into "-nWineBob"
// and passes over other kinds.
std::vector<std::string> values(const std::vector<std::string>& lines, const std::string& kind)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(kind + " ", 0) == 0)
            found.push_back(line.substr(kind.size() + 1));
    }
    return found;
}

// Characters the game received, as UTF-8, and its key lines without the VK_PACKET of Unicode input.
struct GameInput {
    std::string characters;
    std::vector<std::string> keys;
    bool minimized = false;
};

GameInput game_input(const std::string& path)
{
    GameInput input;
    for (const std::string& line : lines_of(path)) {
        // For a line without a blank, find gives npos: kind becomes the whole line, and npos + 1
        // wraps to 0, so value is the whole line too. "minimized" is recognised that way.
        const std::size_t blank = line.find(' ');
        const std::string kind = line.substr(0, blank);
        const std::string value = line.substr(blank + 1);
        if (kind == "char") {
            const unsigned long code = std::stoul(value, nullptr, 16);
            if (code < 0x20)
                continue; // Enter's own WM_CHAR
            // UTF-8 by hand, in one, two or three bytes. U+00E9 takes the second branch: 0xC0 | 3
            // is C3 and 0x80 | 0x29 is A9. There is no four-byte form, so the test passwords keep
            // to characters of a single UTF-16 unit.
            if (code < 0x80) {
                input.characters += static_cast<char>(code);
            } else if (code < 0x800) {
                input.characters += static_cast<char>(0xC0 | (code >> 6));
                input.characters += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                input.characters += static_cast<char>(0xE0 | (code >> 12));
                input.characters += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                input.characters += static_cast<char>(0x80 | (code & 0x3F));
            }
        } else if (kind == "minimized") {
            input.minimized = true;
        } else if (value != "E7") {
            // The whole line is kept, so that presses and releases can be compared in order.
            input.keys.push_back(line);
        }
    }
    return input;
}

// The visible top-level window of a process; nullptr when it has none.
HWND window_of_process(DWORD process)
{
    // A lambda can serve as the Windows callback when it captures nothing, so the wanted process
    // and the result travel through the parameter. EnumWindows returns after the last callback, so
    // a local object lives long enough.
    struct Search {
        DWORD process;
        HWND found;
    } search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // TRUE goes on to the next window. FALSE below ends the search at the first match.
            if (owner != wanted->process || !IsWindowVisible(window))
                return TRUE;
            wanted->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// 0 for no window, which GetForegroundWindow may return while the focus is changing.
DWORD owner_of(HWND window)
{
    DWORD owner = 0;
    if (window)
        GetWindowThreadProcessId(window, &owner);
    return owner;
}

class WholeLoginOnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here happens before a folder is registered, so TearDown has no game to end.
        if (integration::is_gta_running())
            GTEST_SKIP() << "a game from elsewhere is running; this test types into game windows";
        ASSERT_TRUE(integration::process_values().WINDOWS_INPUT_AVAILABLE);
    }

    void TearDown() override
    {
        // Only the games this test started, by the identifiers their samp.exe recorded. A slow
        // samp.exe writes them once its game has started, even when the test ended before. A
        // launcher that lingers waits for its game and ends with it.
        for (const std::string& folder : m_folders) {
            // Each folder gets its own 20 seconds. The wait applies to folders with a delay file,
            // whose samp.exe writes its record after the delay; without it a game could come up
            // after the cleanup.
            const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::filesystem::exists(from_utf8(folder + "\\game_delay_ms.txt"))
                && !std::filesystem::exists(from_utf8(folder + "\\samp_received.txt"))
                && std::chrono::steady_clock::now() < patience)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (const std::string& id : values(lines_of(folder + "\\samp_received.txt"), "game_pid")) {
                HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, std::stoul(id));
                // A game that has already gone may no longer open, and then there is nothing to
                // end.
                if (process) {
                    TerminateProcess(process, 0);
                    // TerminateProcess does not wait for the end, and the file of a running
                    // program cannot be deleted, so the process must be gone before the scratch
                    // folder is cleared.
                    WaitForSingleObject(process, 10000);
                    CloseHandle(process);
                }
            }
        }
    }

    std::string game_folder(const std::string& name, bool cleo)
    {
        const std::string folder = m_scratch.child(name);
        const std::filesystem::path programs = from_utf8(platform::executable_folder());
        std::filesystem::create_directories(from_utf8(folder));
        std::filesystem::copy_file(programs / "gta_sa.exe", from_utf8(folder + "\\gta_sa.exe"));
        std::filesystem::copy_file(programs / "korvane_test_samp.exe", from_utf8(folder + "\\samp.exe"));
        if (cleo) {
            for (const char* file : {"CLEO.asi", "SAMPFUNCS.asi", "CLEO\\IniFiles.cleo"})
                m_scratch.writeFile(name + "\\" + file, "x");
            m_scratch.writeFile(name + "\\CLEO\\korvane.cs", compiled_script());
        }
        // Registered so that TearDown can find the games started from this folder.
        m_folders.push_back(folder);
        return folder;
    }

    // WineBob alone, by a saved timer, in `folder`; no "/sleep".
    static void add_timer_account(RecordingHost& host, const std::string& folder)
    {
        host.login_settings.auto_sleep = false;
        host.account_list.push_back(std::make_shared<accounts::AccountRecord>(
            accounts::JsonValue{{"account_id", "timer-id"}, {"nickname", "WineBob"}, {"folder", folder},
                {"login_method", "timer"}, {"delay", 5}, {"last_connected", "-"}}));
    }

    ProbedFacilities m_facilities;
    RegistrySandbox m_registry;
    // Built from m_registry, so it must be declared after it. The started samp.exe inherits the
    // variable and reads the game path below the sandbox's root.
    EnvironmentGuard m_registry_root{"KORVANE_TEST_REGISTRY_ROOT", m_registry.root()};
    CredentialServiceGuard m_credentials{
        std::initializer_list<std::string>{"Wine Ana \u0218tefan", "WineBob"}, "KorvaneWholeLoginTest"};
    ScratchFolder m_scratch;
    std::vector<std::string> m_folders;
};

TEST_F(WholeLoginOnWindows, TwoAccountsLogInByCleoSignalAndSavedTimerEachIntoItsOwnGame)
{
    const std::string cleoFolder = game_folder("GTA Cleo", true);
    const std::string timerFolder = game_folder("GTA Timer", false);
    // The timer's game comes up 9 s after its samp.exe, 4 s after the timer of 5 s has fired.
    m_scratch.writeFile("GTA Timer\\game_delay_ms.txt", "9000");
    // Blanks and letters beyond ASCII in names and passwords test the command line, the credential
    // store and the typed input together.
    const std::map<std::string, std::string> passwords{
        {"Wine Ana \u0218tefan", "Cle0-p\u00e4ss w\u00f6rd"}, {"WineBob", "T1mer-secr\u00e9t"}};
    for (const auto& [nickname, password] : passwords)
        ASSERT_TRUE(integration::store_password(nickname, password));

    RealTimeScheduler scheduler;
    // The host's clock refers to the scheduler, which is therefore declared first and outlives it.
    RecordingHost host{[&scheduler] { return scheduler.elapsed_ms(); }};
    host.login_settings.sleep_delay = 1;
    host.account_list.push_back(std::make_shared<accounts::AccountRecord>(accounts::JsonValue{
        {"account_id", "cleo-id"}, {"nickname", "Wine Ana \u0218tefan"}, {"folder", cleoFolder},
        {"login_method", "cleo"}, {"delay", "Press F9 on dialog login"}, {"last_connected", "-"}}));
    host.account_list.push_back(std::make_shared<accounts::AccountRecord>(accounts::JsonValue{{"account_id", "timer-id"},
        {"nickname", "WineBob"}, {"folder", timerFolder}, {"login_method", "timer"}, {"delay", 5},
        {"last_connected", "-"}}));
    login::LoginSequence sequence(host, scheduler);

    ASSERT_TRUE(sequence.launch_account_sequence(login::build_launch_queue(host.account_list, {})));
    // Once the first account is logged in (and its game minimised), its game is brought back and
    // left in front, as the user or Windows may do.
    DWORD firstGame = 0;
    // Both values stay 0 until they are caught; the predicate below uses that to catch each of
    // them once.
    DWORD inFrontAtSecondTrigger = 0;
    // The predicate runs on this thread between batches of steps, so it can act on the windows
    // without racing the login sequence.
    const bool finished = scheduler.run_until(
        [&] {
            // An identifier that is not in the record yet leaves firstGame at 0, and the next
            // round tries again.
            if (firstGame == 0 && host.statuses["cleo-id"].key == "connected") {
                const std::vector<std::string> ids = values(lines_of(cleoFolder + "\\samp_received.txt"), "game_pid");
                firstGame = ids.empty() ? 0 : std::stoul(ids.front());
                if (HWND window = window_of_process(firstGame)) {
                    // Restored first, because the sequence has minimised this window; then it is
                    // brought to the front.
                    ShowWindow(window, SW_RESTORE);
                    SetForegroundWindow(window);
                }
            }
            // Taken in the first round that sees the trigger message. If no window is in front at
            // that moment, the owner is 0 and the next round asks again.
            if (inFrontAtSecondTrigger == 0 && !host.matching("Login triggered by saved timer").empty())
                inFrontAtSecondTrigger = owner_of(GetForegroundWindow());
            return !sequence.is_running();
        },
        std::chrono::seconds(120));
    // The host's events in order, attached to failures so that a broken run can be followed.
    std::string story;
    for (const std::string& event : host.events)
        story += event + "\n";
    ASSERT_TRUE(finished) << story;
    EXPECT_EQ(sequence.success_count(), 2) << story;
    // Without this, two zeros would satisfy the comparison that follows.
    ASSERT_NE(firstGame, 0U);
    EXPECT_EQ(inFrontAtSecondTrigger, firstGame) << "the first game was not in front when the second timer fired";
    // The second account waited for its own game instead of typing into the one in front.
    EXPECT_FALSE(host.matching("status WineBob waiting_window").empty()) << story;

    const std::map<std::string, std::string> folders{{"Wine Ana \u0218tefan", cleoFolder}, {"WineBob", timerFolder}};
    for (const auto& [nickname, folder] : folders) {
        SCOPED_TRACE(nickname);
        const std::vector<std::string> samp = lines_of(folder + "\\samp_received.txt");
        // The nickname must arrive within a single argument, even the one that contains blanks.
        EXPECT_EQ(values(samp, "arg"), (std::vector<std::string>{"127.0.0.1:7777", "-n" + nickname}));
        EXPECT_EQ(values(samp, "cwd"), std::vector<std::string>{folder});
        // Both logins use the same registry value, so it has to be set anew before the second
        // samp.exe reads it.
        EXPECT_EQ(values(samp, "gta"), std::vector<std::string>{folder + "\\gta_sa.exe"});

        // Its own password, Enter, then T, "/sleep" and Enter; then it was minimised.
        const GameInput input = game_input(folder + "\\game_received.txt");
        // The "t" comes from the T key that opens the chat. The Enter presses leave no character
        // here, since game_input drops codes below 0x20.
        EXPECT_EQ(input.characters, passwords.at(nickname) + "t/sleep");
        // Key codes are hexadecimal: D is Enter and 54 is T. The password and "/sleep" leave no
        // key lines, because Unicode input arrives as E7, which game_input filters out.
        EXPECT_EQ(input.keys, (std::vector<std::string>{"keydown D", "keyup D", "keydown 54", "keyup 54", "keydown D",
                                  "keyup D"}));
        EXPECT_TRUE(input.minimized);
    }
    EXPECT_EQ(host.statuses["cleo-id"].key, "connected");
    EXPECT_EQ(host.statuses["timer-id"].key, "connected");
    for (const char* line : {"Login triggered by CLEO dialog detection.", "Login triggered by saved timer (5s).",
             "/sleep command submitted.", "Game minimized.", "log success visible Login sequence completed \u2014 2 successful, 0 failed."})
        EXPECT_FALSE(host.matching(line).empty()) << line << "\n" << story;
    // One completion for each account; a third would mean that a login ran twice.
    EXPECT_EQ(host.matching("Login completed.").size(), 2U);
    EXPECT_TRUE(host.matching("log error").empty()) << story;
}

// A gta_sa.exe that another program starts, ended with the test.
class ForeignGame {
public:
    explicit ForeignGame(const std::string& folder)
    {
        const std::wstring program = from_utf8(folder + "\\gta_sa.exe").wstring();
        std::wstring commandLine = L"\"" + program + L"\" \"" + from_utf8(folder + "\\game_received.txt").wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                &m_process))
            CloseHandle(m_process.hThread);
    }
    ForeignGame(const ForeignGame&) = delete;
    ForeignGame& operator=(const ForeignGame&) = delete;
    ~ForeignGame()
    {
        if (!m_process.hProcess)
            return;
        TerminateProcess(m_process.hProcess, 0);
        WaitForSingleObject(m_process.hProcess, 10000);
        CloseHandle(m_process.hProcess);
    }
    [[nodiscard]] DWORD id() const { return m_process.dwProcessId; }

private:
    PROCESS_INFORMATION m_process{};
};

// Another program starts a game after the account's samp.exe, and it takes the front while the
// account's own game comes up behind: the password goes nowhere, and the account is not connected.
TEST_F(WholeLoginOnWindows, AGameThatNoSampExeOfTheSequenceStartedGetsNothing)
{
    const std::string folder = game_folder("GTA Own", false);
    const std::string foreignFolder = m_scratch.child("GTA Foreign");
    std::filesystem::create_directories(from_utf8(foreignFolder));
    std::filesystem::copy_file(from_utf8(platform::executable_folder()) / "gta_sa.exe", from_utf8(foreignFolder + "\\gta_sa.exe"));
    ASSERT_TRUE(integration::store_password("WineBob", "T1mer-secr\u00e9t"));

    RealTimeScheduler scheduler;
    RecordingHost host{[&scheduler] { return scheduler.elapsed_ms(); }};
    add_timer_account(host, folder);
    login::LoginSequence sequence(host, scheduler);

    ASSERT_TRUE(sequence.launch_account_sequence(login::build_launch_queue(host.account_list, {})));
    std::unique_ptr<ForeignGame> foreign;
    HWND foreignWindow = nullptr;
    DWORD inFrontAtTrigger = 0;
    const bool finished = scheduler.run_until(
        [&] {
            // Once the account's own game is up, the other game starts and keeps the front until
            // the timer has fired.
            if (!foreign) {
                const std::vector<std::string> ids = values(lines_of(folder + "\\samp_received.txt"), "game_pid");
                if (!ids.empty() && window_of_process(std::stoul(ids.front())))
                    foreign = std::make_unique<ForeignGame>(foreignFolder);
            }
            const bool triggered = !host.matching("Login triggered by saved timer").empty();
            if (foreign && !foreignWindow)
                foreignWindow = window_of_process(foreign->id());
            if (foreignWindow && !triggered && GetForegroundWindow() != foreignWindow)
                SetForegroundWindow(foreignWindow);
            if (triggered && inFrontAtTrigger == 0)
                inFrontAtTrigger = owner_of(GetForegroundWindow());
            return !sequence.is_running();
        },
        std::chrono::seconds(60));
    std::string story;
    for (const std::string& event : host.events)
        story += event + "\n";
    ASSERT_TRUE(finished) << story;
    ASSERT_TRUE(foreign && foreign->id() != 0) << "the other game did not start";
    EXPECT_EQ(inFrontAtTrigger, foreign->id()) << "the other game was not in front when the timer fired";

    const GameInput foreignInput = game_input(foreignFolder + "\\game_received.txt");
    EXPECT_EQ(foreignInput.characters, "");
    EXPECT_TRUE(foreignInput.keys.empty());
    EXPECT_EQ(game_input(folder + "\\game_received.txt").characters, "");
    EXPECT_EQ(host.statuses["timer-id"].key, "failed") << story;
    EXPECT_EQ(host.statuses["timer-id"].text, "\u2715 GTA not active") << story;
    EXPECT_EQ(sequence.success_count(), 0);
    EXPECT_EQ(host.matching("log warning visible [WineBob] A GTA window in front was not started by this account's "
                            "samp.exe; nothing was typed into it.")
                  .size(),
        1U)
        << story;
}

// A samp.exe that starts its game through a launcher of its own, which lingers until its game ends
// or has exited before the password is due.
struct LauncherCase {
    const char* name;
    // What the folder's game_launcher.txt tells the samp.exe.
    const char* mode;
    bool lingers;
};

void PrintTo(const LauncherCase& launcher, std::ostream* out)
{
    *out << launcher.name;
}

class GameThroughALauncherOnWindows : public WholeLoginOnWindows, public ::testing::WithParamInterface<LauncherCase> {};

bool is_listed(platform::ProcessId id)
{
    const platform::ProcessList listing = platform::list_processes();
    return std::any_of(listing.processes.begin(), listing.processes.end(),
        [id](const platform::ProcessEntry& entry) { return entry.id == id; });
}

// A process that a Windows program starts names that program as its parent, so the game names its
// launcher, and the launcher, while it runs, this launch's samp.exe: the game is the account's own.
// Once the launcher has exited nothing shows who started the game, which then gets nothing.
TEST_P(GameThroughALauncherOnWindows, GetsThePasswordOnlyWhileItsLauncherShowsWhoStartedIt)
{
    const LauncherCase& c = GetParam();
    const std::string folder = game_folder("GTA Launcher", false);
    m_scratch.writeFile("GTA Launcher\\game_launcher.txt", c.mode);
    const std::string password = "T1mer-secr\u00e9t";
    ASSERT_TRUE(integration::store_password("WineBob", password));

    // Ten times the real pace: the 13 s of checks of a refused account take little more than one.
    RealTimeScheduler scheduler(10.0);
    RecordingHost host{[&scheduler] { return scheduler.elapsed_ms(); }};
    add_timer_account(host, folder);
    login::LoginSequence sequence(host, scheduler);
    ASSERT_TRUE(sequence.launch_account_sequence(login::build_launch_queue(host.account_list, {})));

    // The timer fires only once the game is up in front and its launcher has lingered or exited, as
    // a timer set long enough would: the sequence's steps wait meanwhile.
    std::vector<std::string> samp;
    ASSERT_TRUE(wait_for(
        [&] {
            samp = lines_of(folder + "\\samp_received.txt");
            const std::vector<std::string> games = values(samp, "game_pid");
            HWND window = games.empty() ? nullptr : window_of_process(std::stoul(games.front()));
            if (!window)
                return false;
            if (GetForegroundWindow() != window)
                SetForegroundWindow(window);
            return GetForegroundWindow() == window;
        },
        std::chrono::seconds(30)))
        << "the game did not come up in front";
    const std::vector<std::string> launchers = values(samp, "launcher_pid");
    ASSERT_EQ(launchers.size(), 1U);
    ASSERT_EQ(is_listed(std::stoul(launchers.front())), c.lingers);

    const bool finished = scheduler.run_until([&] { return !sequence.is_running(); }, std::chrono::seconds(60));
    std::string story;
    for (const std::string& event : host.events)
        story += event + "\n";
    ASSERT_TRUE(finished) << story;
    const GameInput input = game_input(folder + "\\game_received.txt");
    const std::size_t told = host.matching("log warning visible [WineBob] A GTA window in front was not started by "
                                           "this account's samp.exe; nothing was typed into it.")
                                 .size();
    if (c.lingers) {
        EXPECT_EQ(host.statuses["timer-id"].key, "connected") << story;
        EXPECT_EQ(sequence.success_count(), 1);
        EXPECT_EQ(input.characters, password);
        EXPECT_EQ(input.keys, (std::vector<std::string>{"keydown D", "keyup D"}));
        EXPECT_EQ(told, 0U) << story;
    } else {
        EXPECT_EQ(host.statuses["timer-id"].key, "failed") << story;
        EXPECT_EQ(host.statuses["timer-id"].text, "\u2715 GTA not active") << story;
        EXPECT_EQ(sequence.success_count(), 0);
        EXPECT_EQ(input.characters, "");
        EXPECT_TRUE(input.keys.empty());
        EXPECT_EQ(told, 1U) << story;
    }
}

INSTANTIATE_TEST_SUITE_P(Launchers, GameThroughALauncherOnWindows,
    ::testing::Values(LauncherCase{"Lingering", "lingers", true}, LauncherCase{"Exited", "exits", false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace korvane::testing
