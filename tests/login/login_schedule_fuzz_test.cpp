// Random schedules over the real login sequence on the stand-in with virtual time: a run of several
// accounts with mixed methods, and user and world events dropped in at random moments. After each
// schedule the sequence's invariants must hold. A failing schedule names its seed; failing seeds
// stay in REGRESSION_SEEDS. KORVANE_LOGIN_FUZZ_SEEDS=N runs N more seeds by hand.

#include "login/login_fixture.h"

#include "integration/platform/environment.h"
#include "integration/platform/keyboard.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/process_start_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/window_control.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <regex>
#include <set>

namespace korvane::testing {
namespace {

namespace standin = platform::standin;
using namespace std::chrono_literals;

// Seeds that once failed, each kept as a regression case: 19 typed into an earlier sequence's game;
// 275 caught steps of a cancelled sequence acting on its successor.
constexpr std::uint32_t REGRESSION_SEEDS[] = {19, 275};
constexpr std::uint32_t FIXED_SEEDS = 300;

class Schedule : public LoginFixture {
public:
    // The games' timing and the close-all clicks draw from a stream of their own, so the user and
    // world events of a seed stay what they were before those were added.
    // Games that no samp.exe of the sequence started draw from a third stream, for the same reason,
    // and the own games that come through a launcher of their samp.exe from a fourth.
    explicit Schedule(std::uint32_t seed)
        : m_random(seed), m_games_random(seed ^ 0x9E3779B9U), m_foreign_random(seed ^ 0x85EBCA6BU),
          m_launcher_random(seed ^ 0xC2B2AE35U)
    {
    }
    void TestBody() override {}

    // Runs the schedule and answers the first broken invariant, or an empty text.
    std::string run();

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    int pick_for_games(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_games_random); }
    int pick_foreign(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_foreign_random); }
    int pick_launcher(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_launcher_random); }
    accounts::AccountRecordPtr any_account()
    {
        if (host.account_list.empty())
            return nullptr;
        return host.account_list[static_cast<std::size_t>(pick(0, static_cast<int>(host.account_list.size()) - 1))];
    }
    void drop_in_event(std::int64_t at_ms);
    void add_foreign_games();
    void start_sequence(login::LaunchQueue queue);
    void note(const std::string& broken)
    {
        if (m_broken.empty())
            m_broken = broken;
    }
    [[nodiscard]] std::string check_log() const;
    [[nodiscard]] std::string check_game_input() const;

    std::mt19937 m_random;
    std::mt19937 m_games_random;
    std::mt19937 m_foreign_random;
    std::mt19937 m_launcher_random;
    login::CloseAllGames m_close_all{host, clock};
    std::string m_broken;
    std::vector<std::string> m_passwords;
    // Sequences accepted so far; the game of a launch belongs to the sequence it was started in.
    int m_generation = 0;
    std::map<platform::WindowHandle, int> m_window_generation;
    // The nickname each game was started for: the account whose password it may receive.
    std::map<platform::WindowHandle, std::string> m_window_nickname;
    // Games started by no samp.exe of the sequence: they receive nothing.
    std::vector<platform::WindowHandle> m_foreign_windows;
    bool m_input_forbidden = false;
    int m_renames = 0;
    platform::WindowHandle m_editor = 0;
};

void Schedule::start_sequence(login::LaunchQueue queue)
{
    const bool was_running = sequence->is_running();
    const int previous = m_generation;
    const bool forbidden = m_input_forbidden;
    // The first game starts inside the call: it already belongs to the new sequence.
    m_generation = previous + 1;
    m_input_forbidden = false;
    if (sequence->launch_account_sequence(std::move(queue))) {
        if (was_running)
            note("a start was accepted while a sequence ran");
        if (host.shutting_down_flag)
            note("a start was accepted after the window closed");
    } else {
        m_generation = previous;
        m_input_forbidden = forbidden;
    }
}

void Schedule::drop_in_event(std::int64_t at_ms)
{
    const int kind = pick(0, 15);
    if (kind >= 14) {
        // Cancel and start again soon after: the old sequence's pending steps meet the new one.
        const int gap = pick(260, 4000);
        at(at_ms, [this] {
            if (sequence->is_running())
                m_input_forbidden = true;
            sequence->cancel();
        });
        at(at_ms + gap, [this] { start_sequence(login::build_launch_queue(host.account_list, {})); });
        return;
    }
    at(at_ms, [this, kind] {
        switch (kind) {
        case 0: // cancel
            if (sequence->is_running())
                m_input_forbidden = true;
            sequence->cancel();
            break;
        case 1: // start again from the launch button
            start_sequence(login::build_launch_queue(host.account_list, {}));
            break;
        case 2: // "Connect this account" from the menu
            if (!host.account_list.empty()) {
                const int row = pick(0, static_cast<int>(host.account_list.size()) - 1);
                start_sequence({{host.account_list[static_cast<std::size_t>(row)], row}});
            }
            break;
        case 3: // rename
            if (const auto record = any_account())
                record->set("nickname", "Renamed" + std::to_string(m_renames++));
            break;
        case 4: // remove
            if (!host.account_list.empty())
                host.account_list.erase(host.account_list.begin() + pick(0, static_cast<int>(host.account_list.size()) - 1));
            break;
        case 5: // drag
            if (host.account_list.size() > 1)
                std::swap(host.account_list.front(), host.account_list.back());
            break;
        case 6: // change folder
            if (const auto record = any_account())
                record->set("folder", pick(0, 1) ? scratch.child("nowhere") : folder_of("A"));
            break;
        case 7: // close the window
            if (sequence->is_running())
                m_input_forbidden = true;
            host.shutting_down_flag = true;
            sequence->shut_down();
            break;
        case 8: // another window takes the front
            standin::set_foreground_window(m_editor);
            break;
        case 9: { // a game comes to the front
            std::vector<platform::WindowHandle> games;
            for (const auto& [window, generation] : m_window_generation)
                games.push_back(window);
            if (!games.empty())
                standin::set_foreground_window(games[static_cast<std::size_t>(pick(0, static_cast<int>(games.size()) - 1))]);
            break;
        }
        case 10: { // a game ends
            const platform::WindowHandle front = platform::foreground_window();
            const platform::ProcessId owner = platform::window_owner_process(front);
            if (front != m_editor && owner != 0)
                standin::remove_process(owner);
            break;
        }
        case 11: // F9 pressed twice
            for (int i = 0; i < 2; ++i) {
                standin::press_key(platform::VIRTUAL_KEY_F9);
                standin::release_key(platform::VIRTUAL_KEY_F9);
            }
            break;
        default: // the signal file written early, late, or cleared
            write_signal("A", pick(0, 1), pick(-3, 1));
            break;
        }
    });
}

// Games that no samp.exe of the sequence started: by hand (no parent known), by another program
// or through a launcher of another program; some before the first launch, some later, most taking
// the front, some coming back to it later.
void Schedule::add_foreign_games()
{
    // They take the identifiers the desktop hands out, those of processes that have exited among
    // them: a samp.exe's, too, once its account has let go of it.
    const auto start_foreign_process = [](const char* name, platform::ProcessId parent) {
        return standin::add_process(name, parent);
    };
    const auto start_foreign_game = [this, start_foreign_process](bool in_front) {
        platform::ProcessId parent = 0;
        switch (pick_foreign(0, 2)) {
        case 0:
            break;
        case 1:
            parent = platform::window_owner_process(m_editor);
            break;
        default:
            parent = start_foreign_process("launcher.exe", start_foreign_process("tool.exe", 0));
            break;
        }
        const platform::WindowHandle window = standin::create_window(start_foreign_process("gta_sa.exe", parent));
        m_foreign_windows.push_back(window);
        if (in_front)
            standin::set_foreground_window(window);
        return window;
    };
    for (int games = pick_foreign(0, 3); games > 0; --games) {
        const bool before_launch = pick_foreign(0, 2) == 0;
        const bool in_front = pick_foreign(0, 3) != 0;
        const std::int64_t started_at = pick_foreign(0, 60000);
        const std::int64_t back_in_front_at = started_at + pick_foreign(0, 20000);
        const bool comes_back = pick_foreign(0, 1) == 1;
        if (before_launch) {
            const platform::WindowHandle window = start_foreign_game(in_front);
            if (comes_back)
                at(back_in_front_at, [window] { standin::set_foreground_window(window); });
            continue;
        }
        at(started_at, [this, start_foreign_game, in_front, comes_back, back_in_front_at] {
            const platform::WindowHandle window = start_foreign_game(in_front);
            if (comes_back)
                at(back_in_front_at, [window] { standin::set_foreground_window(window); });
        });
    }
}

std::string Schedule::run()
{
    m_editor = standin::create_window(standin::add_process("notepad.exe"));
    games_come_to_front = pick(0, 3) != 0;
    host.login_settings.auto_sleep = pick(0, 1) == 1;
    host.login_settings.sleep_delay = pick(0, 6);
    host.login_settings.minimize_after_login = pick(0, 1) == 1;

    const int accounts = pick(2, 4);
    for (int i = 0; i < accounts; ++i) {
        const std::string nickname(1, static_cast<char>('A' + i));
        switch (pick(0, 3)) {
        case 0:
            add_account(nickname, "cleo", 10, FolderKind::CleoReady);
            break;
        case 1:
            add_account(nickname, "timer", pick(5, 9));
            break;
        case 2:
            add_account(nickname, "timer", "-");
            break;
        default:
            add_account(nickname, "auto", pick(0, 1) ? accounts::JsonValue(6) : accounts::JsonValue("-"),
                i == 0 ? FolderKind::CleoReady : FolderKind::PlainGame);
            break;
        }
        m_passwords.push_back(password_of(nickname));
        if (pick_launcher(0, 2) == 0)
            games_through_launcher.insert(nickname);
    }
    if (!std::filesystem::exists(from_utf8(folder_of("A") + "/CLEO")))
        scratch.writeFile("games/A/CLEO/.keep", "");

    // Some games are slow to come up after their samp.exe, some never come.
    for (int i = 0; i < accounts; ++i) {
        const std::string nickname(1, static_cast<char>('A' + i));
        const int timing = pick_for_games(0, 5);
        if (timing == 0)
            game_delays[nickname] = std::nullopt;
        else if (timing <= 2)
            game_delays[nickname] = std::chrono::milliseconds(pick_for_games(500, 12000));
    }
    add_foreign_games();
    on_samp_started = [this](const std::string&) {
        if (m_input_forbidden || host.shutting_down_flag)
            note("samp.exe was started after a cancel or a close");
    };
    on_game_started = [this](const std::string& nickname, platform::WindowHandle window) {
        m_window_generation[window] = m_generation;
        m_window_nickname[window] = nickname;
    };
    standin::run_after_each_keyboard_event([this](std::size_t) {
        const standin::KeyboardEvent& event = standin::keyboard_events().back();
        if (m_window_generation.find(event.foreground) == m_window_generation.end()
            || platform::window_owner_process(event.foreground) == 0)
            note("a keyboard event reached a window that is not a game's");
        if (m_input_forbidden)
            note("a keyboard event came after a cancel or a close");
    });
    // "Close all" ends every game while the sequence goes on.
    for (int clicks = pick_for_games(0, 2); clicks > 0; --clicks)
        at(pick_for_games(0, 60000), [this] { m_close_all.close_all_accounts(); });

    const int events = pick(3, 10);
    for (int i = 0; i < events; ++i)
        drop_in_event(pick(0, 60000));
    // The CLEO account's script reports the dialog at some moment, unless the schedule says otherwise.
    at(pick(200, 8000), [this] { write_signal("A", 1); });
    at(pick(1000, 70000), [] { standin::press_key(platform::VIRTUAL_KEY_F9); });

    start_sequence(login::build_launch_queue(host.account_list, {}));
    // An F9 calibration waits for ever; after ten minutes the user gives up and cancels.
    if (!clock.run_until_idle(std::chrono::minutes(10))) {
        if (sequence->is_running())
            m_input_forbidden = true;
        sequence->cancel();
        if (!clock.run_until_idle(std::chrono::minutes(1)))
            note("steps kept running after a cancel");
    }
    if (sequence->is_running() && !host.shutting_down_flag)
        note("a sequence hangs with nothing left to run");
    standin::run_after_each_keyboard_event({});
    if (m_broken.empty())
        m_broken = check_game_input();
    if (m_broken.empty())
        m_broken = check_log();
    return m_broken;
}

// Every character a game received belongs to the account it was started for: part or all of that
// account's password, then, after the whole password, part or all of "/sleep". A game no samp.exe
// of the sequence started receives nothing.
std::string Schedule::check_game_input() const
{
    const std::string sleep_command = "/sleep";
    for (const platform::WindowHandle window : m_foreign_windows) {
        if (!typed_into(window).empty())
            return "a game that no samp.exe of the sequence started received characters";
    }
    for (const auto& [window, nickname] : m_window_nickname) {
        const std::string typed = typed_into(window);
        const std::string password = password_of(nickname);
        const auto password_end = std::mismatch(typed.begin(), typed.end(), password.begin(), password.end()).first;
        const auto password_part = static_cast<std::size_t>(password_end - typed.begin());
        const std::string rest = typed.substr(password_part);
        if (rest.empty())
            continue;
        if (password_part != password.size() || sleep_command.rfind(rest, 0) != 0)
            return "a game received characters that are not its own account's";
    }
    return {};
}

// Per sequence: one summary at most, exactly one unless the window closed, completions that add
// up, each account completed once; and no password anywhere.
std::string Schedule::check_log() const
{
    const std::regex started(R"(log info visible Starting login sequence for (\d+) account\(s\)\.)");
    const std::regex summary("Login sequence (completed|cancelled) \u2014 (\\d+) successful, (\\d+) failed");
    int queue_size = -1;
    int summaries = 0;
    int completed = 0;
    int launched = 0;
    std::set<std::string> completed_accounts;
    std::smatch match;
    const auto close_segment = [&]() -> std::string {
        if (queue_size < 0)
            return {};
        if (summaries > 1)
            return "a sequence logged its summary more than once";
        if (summaries == 0 && !host.shutting_down_flag)
            return "a sequence ended without its summary";
        return {};
    };
    for (const std::string& event : host.events) {
        const std::string line = event.substr(event.find(' ') + 1);
        if (std::regex_search(line, match, started)) {
            if (std::string broken = close_segment(); !broken.empty())
                return broken;
            queue_size = std::stoi(match[1]);
            summaries = 0;
            completed = 0;
            launched = 0;
            completed_accounts.clear();
            continue;
        }
        if (line.find("status ") == 0 && line.find(" launching [") != std::string::npos)
            ++launched;
        if (line.find("log success visible [") == 0 && line.find("] Login completed.") != std::string::npos) {
            ++completed;
            if (!completed_accounts.insert(line).second)
                return "an account completed twice";
        }
        if (std::regex_search(line, match, summary)) {
            ++summaries;
            const int successes = std::stoi(match[2]);
            const int failures = std::stoi(match[3]);
            if (successes != completed)
                return "the summary's successes differ from the completions logged";
            if (successes + failures > queue_size)
                return "more accounts were counted than were queued";
            if (match[1] == "completed" && successes + failures != queue_size)
                return "a completed sequence did not count every account";
            // Each account is launched, then completed, before the next one starts: a count that
            // runs ahead of the launches comes from a step of another sequence.
            if (successes + failures > launched || launched > successes + failures + 1)
                return "completions and launches of a sequence do not pair up";
            if (match[1] == "completed" && launched != queue_size)
                return "a completed sequence skipped an account";
        }
    }
    if (std::string broken = close_segment(); !broken.empty())
        return broken;

    std::string everything;
    for (const std::string& event : host.events)
        everything += event;
    for (const auto& [id, status] : host.statuses)
        everything += status.text + status.detail;
    for (const standin::StartedProgram& started_program : standin::started_programs())
        everything += started_program.commandLine;
    for (const std::string& password : m_passwords) {
        if (everything.find(password) != std::string::npos)
            return "a password was found outside the credential store";
    }
    return {};
}

std::string run_seed(std::uint32_t seed)
{
    Schedule schedule(seed);
    std::string broken = schedule.run();
    if (!broken.empty()) {
        // The story of the failing schedule, for whoever reads the failure.
        for (const std::string& event : schedule.host.events)
            std::printf("  %s\n", event.c_str());
    }
    return broken;
}

TEST(LoginScheduleFuzz, InvariantsHoldOverRandomSchedules)
{
    std::vector<std::uint32_t> seeds(std::begin(REGRESSION_SEEDS), std::end(REGRESSION_SEEDS));
    std::uint32_t count = FIXED_SEEDS;
    if (const auto extra = platform::environment_variable("KORVANE_LOGIN_FUZZ_SEEDS"))
        count = static_cast<std::uint32_t>(std::stoul(*extra));
    for (std::uint32_t seed = 1; seed <= count; ++seed)
        seeds.push_back(seed);
    for (const std::uint32_t seed : seeds) {
        const std::string broken = run_seed(seed);
        EXPECT_EQ(broken, "") << "schedule seed " << seed << " breaks an invariant";
        if (!broken.empty())
            break;
    }
}

} // namespace
} // namespace korvane::testing
