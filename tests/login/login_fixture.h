#pragma once

// A stand-in desktop, a virtual clock and a recording host for running the real login sequence:
// accounts with saved passwords and GTA folders in a scratch folder, and a samp.exe whose start
// brings up a game process with its window.

#include "login/close_all_games.h"
#include "login/login_sequence.h"
#include "login/recording_host.h"
#include "login/virtual_scheduler.h"
#include "support/credential_targets.h"
#include "support/recorded_pauses.h"
#include "support/registry_sandbox.h"
#include "support/scratch_folder.h"

#include "integration/core/process_values.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/process_start_control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvane::testing {

enum class FolderKind { CleoReady, PlainGame, Invalid };

class LoginFixture : public ::testing::Test {
public:
    LoginFixture();
    ~LoginFixture() override;

    // A record with a saved password (none when `password` is empty) and a folder of that kind.
    accounts::AccountRecordPtr add_account(const std::string& nickname, const std::string& method = "auto",
        const accounts::JsonValue& delay = "Press F9 on dialog login", FolderKind folder = FolderKind::PlainGame,
        const std::string& password = "");
    [[nodiscard]] std::string folder_of(const std::string& nickname) const;

    // The CLEO script in the game writes dialog_ready, stamped with the virtual wall clock (or
    // `seconds_offset` from it).
    void write_signal(const std::string& nickname, int ready, double seconds_offset = 0.0) const;
    // Schedules a world event at virtual time `at_ms`.
    void at(std::int64_t at_ms, std::function<void()> event) { clock.schedule(std::chrono::milliseconds(at_ms - clock.now()), std::move(event)); }

    bool start(const std::vector<int>& rows = {});
    // The game window started for the nickname, 0 before its start.
    [[nodiscard]] platform::WindowHandle game_window(const std::string& nickname) const;
    [[nodiscard]] platform::ProcessId game_process(const std::string& nickname) const;
    // The characters typed into `window` (Unicode key-downs), and the virtual keys pressed there.
    [[nodiscard]] std::string typed_into(platform::WindowHandle window) const;
    [[nodiscard]] std::vector<std::uint16_t> keys_pressed_in(platform::WindowHandle window) const;
    // Every key-down inserted, as "<window>:<char or vk>".
    [[nodiscard]] std::size_t keyboard_event_count() const;
    [[nodiscard]] static std::string password_of(const std::string& nickname) { return "pw-" + nickname + "-s3cr\u00e9t"; }
    [[nodiscard]] static std::string id_of(const std::string& nickname) { return "id-" + nickname; }

    // Whether each started game comes to the front as soon as it starts.
    bool games_come_to_front = true;
    // How long after its samp.exe start a nickname's game comes up; nullopt: never. Absent: at once.
    std::map<std::string, std::optional<std::chrono::milliseconds>> game_delays;
    // Nicknames whose samp.exe starts a launcher of its own that starts the game and keeps running.
    std::set<std::string> games_through_launcher;
    // Told of every samp.exe start, with the nickname after "-n".
    std::function<void(const std::string& nickname)> on_samp_started;
    // Told of every game window a started samp.exe brings up, with the nickname it was started for.
    std::function<void(const std::string& nickname, platform::WindowHandle)> on_game_started;

    ScratchFolder scratch;
    VirtualScheduler clock;
    RecordingHost host{[this] { return clock.now(); }};
    std::unique_ptr<login::LoginSequence> sequence;
    RecordedPauses pauses;
    FixedRandomUnit random{0.0};

private:
    CredentialServiceGuard m_credentials;
    RegistrySandbox m_registry;
    integration::ProcessValues m_saved_values;
    std::map<std::string, platform::WindowHandle> m_windows;
    std::map<std::string, platform::ProcessId> m_processes;
    std::map<std::string, std::string> m_folders;
};

} // namespace korvane::testing
