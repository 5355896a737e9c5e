#include "login/login_fixture.h"

#include "integration/core/password_store.h"
#include "integration/platform/keyboard.h"
#include "integration/platform/standin/credentials_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/registry_control.h"
#include "integration/platform/standin/window_control.h"
#include "support/cleo_fixture.h"

#include <chrono>
#include <filesystem>

namespace korvane::testing {

namespace {

void reset_desktop()
{
    platform::standin::reset_processes();
    platform::standin::reset_windows();
    platform::standin::reset_keyboard();
    platform::standin::reset_process_starts();
    platform::standin::reset_credentials();
}

} // namespace

// The process values are copied before the body overwrites three of them, so the destructor can
// put the old ones back.
LoginFixture::LoginFixture() : m_credentials({}), m_saved_values(integration::process_values())
{
    reset_desktop();
    integration::ProcessValues& values = integration::process_values_for_testing();
    values.REGISTRY_AVAILABLE = true;
    values.PROCESS_LIST_AVAILABLE = true;
    values.WINDOWS_INPUT_AVAILABLE = true;
    sequence = std::make_unique<login::LoginSequence>(host, clock);
    platform::standin::run_after_process_start([this](const platform::standin::StartedProgram& started) {
        // samp.exe brings up the game of the nickname after "-n".
        std::string nickname;
        // The last matching argument wins: "-nAnn" gives "Ann", and with no match the nickname
        // stays empty.
        for (const std::string& argument : started.arguments) {
            if (argument.rfind("-n", 0) == 0)
                nickname = argument.substr(2);
        }
        if (on_samp_started)
            on_samp_started(nickname);
        const platform::ProcessId samp = started.processId;
        // samp.exe starts the game and exits.
        const auto bring_up_game = [this, nickname, samp] {
            // Through a launcher the chain is samp.exe, launcher.exe, gta_sa.exe, and the launcher
            // stays when samp.exe goes.
            const platform::ProcessId parent = games_through_launcher.contains(nickname)
                ? platform::standin::add_process("launcher.exe", samp)
                : samp;
            const platform::ProcessId game = platform::standin::add_process("gta_sa.exe", parent);
            // Removed only after the game exists: the desktop reuses the identifiers of exited
            // processes, so the game could otherwise get samp.exe's own.
            platform::standin::remove_process(samp);
            const platform::WindowHandle window = platform::standin::create_window(game);
            m_processes[nickname] = game;
            m_windows[nickname] = window;
            // Told before the window takes the front, so a test knows the window by the time input
            // can reach it.
            if (on_game_started)
                on_game_started(nickname, window);
            if (games_come_to_front)
                platform::standin::set_foreground_window(window);
        };
        // No entry brings the game up inside the start call, an entry of 500 ms does so half a
        // virtual second later, and nullopt makes samp.exe exit without a game.
        const auto delay = game_delays.find(nickname);
        if (delay == game_delays.end())
            bring_up_game();
        else if (delay->second)
            clock.schedule(*delay->second, bring_up_game);
        else
            platform::standin::remove_process(samp);
    });
}

LoginFixture::~LoginFixture()
{
    // The sequence goes first, while the host, clock and desktop it works with still exist.
    sequence.reset();
    reset_desktop();
    integration::process_values_for_testing() = m_saved_values;
}

// An empty password stores the nickname's default one, "-" stores none, and other text is stored
// as given. An Invalid folder gets a path but no files.
accounts::AccountRecordPtr LoginFixture::add_account(const std::string& nickname, const std::string& method,
    const accounts::JsonValue& delay, FolderKind folder, const std::string& password)
{
    const std::string path = scratch.child("games/" + nickname);
    if (folder != FolderKind::Invalid) {
        scratch.writeFile("games/" + nickname + "/gta_sa.exe", "game");
        scratch.writeFile("games/" + nickname + "/samp.exe", "client");
    }
    if (folder == FolderKind::CleoReady) {
        for (const char* file : {"CLEO.asi", "SAMPFUNCS.asi", "CLEO/IniFiles.cleo"})
            scratch.writeFile("games/" + nickname + "/" + file, "x");
        scratch.writeFile("games/" + nickname + "/CLEO/korvane.cs", compiled_script());
    }
    m_folders[nickname] = path;
    auto record = std::make_shared<accounts::AccountRecord>(accounts::JsonValue{{"account_id", id_of(nickname)},
        {"nickname", nickname}, {"folder", path}, {"login_method", method}, {"delay", delay},
        {"last_connected", "-"}});
    // The list and the caller share one record, so later changes to it show in both.
    host.account_list.push_back(record);
    if (password != "-") {
        EXPECT_TRUE(integration::store_password(nickname, password.empty() ? password_of(nickname) : password));
    }
    return record;
}

// Gives the folder set when the account was added, even if its record changed since; an unknown
// nickname throws.
std::string LoginFixture::folder_of(const std::string& nickname) const
{
    return m_folders.at(nickname);
}

void LoginFixture::write_signal(const std::string& nickname, int ready, double seconds_offset) const
{
    scratch.writeFile("games/" + nickname + "/CLEO/korvane_signal.ini",
        "[korvane]\r\ndialog_ready = " + std::to_string(ready) + "\r\n");
    const std::filesystem::path file = from_utf8(scratch.child("games/" + nickname + "/CLEO/korvane_signal.ini"));
    const auto stamp = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(clock.wall_clock_seconds() + seconds_offset)));
    // Must follow the write, which stamps the file with real time. At virtual second 100, an
    // offset of -3 stamps it 97.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(stamp));
}

bool LoginFixture::start(const std::vector<int>& rows)
{
    return sequence->launch_account_sequence(login::build_launch_queue(host.account_list, rows));
}

// Entries outlive their game, and a second start for the nickname replaces the first.
platform::WindowHandle LoginFixture::game_window(const std::string& nickname) const
{
    const auto found = m_windows.find(nickname);
    return found == m_windows.end() ? 0 : found->second;
}

platform::ProcessId LoginFixture::game_process(const std::string& nickname) const
{
    const auto found = m_processes.find(nickname);
    return found == m_processes.end() ? 0 : found->second;
}

std::string LoginFixture::typed_into(platform::WindowHandle window) const
{
    std::string text;
    for (const platform::standin::KeyboardEvent& event : platform::standin::keyboard_events()) {
        if (event.foreground != window || (event.dwFlags & platform::KEYBOARD_EVENT_KEYUP))
            continue;
        if (event.dwFlags & platform::KEYBOARD_EVENT_UNICODE) {
            // The tests type Latin-1 letters only, so one unit is one character.
            const char32_t unit = event.wScan;
            if (unit < 0x80) {
                text += static_cast<char>(unit);
            } else {
                // Two-byte UTF-8: 0xE9 becomes 0xC3 0xA9.
                text += static_cast<char>(0xC0 | (unit >> 6));
                text += static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
    }
    return text;
}

std::vector<std::uint16_t> LoginFixture::keys_pressed_in(platform::WindowHandle window) const
{
    std::vector<std::uint16_t> keys;
    for (const platform::standin::KeyboardEvent& event : platform::standin::keyboard_events()) {
        if (event.foreground == window && !(event.dwFlags & platform::KEYBOARD_EVENT_KEYUP)
            && !(event.dwFlags & platform::KEYBOARD_EVENT_UNICODE))
            keys.push_back(event.wVk);
    }
    return keys;
}

// Counts releases too, whatever window was in front.
std::size_t LoginFixture::keyboard_event_count() const
{
    return platform::standin::keyboard_events().size();
}

} // namespace korvane::testing
