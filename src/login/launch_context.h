#pragma once

// Everything one launched account's steps share. Each step receives the context and first asks the
// sequence whether it is still current, so a step left over from an earlier sequence, or from an
// account that has completed, stops in one place.

#include "accounts/account_record.h"
#include "integration/platform/process_start.h"
#include "integration/platform/processes.h"
#include "integration/platform/window_services.h"

#include <cstdint>
#include <string>

namespace korvane::login {

struct LaunchContext {
    LaunchContext() = default;
    LaunchContext(const LaunchContext&) = delete;
    LaunchContext& operator=(const LaunchContext&) = delete;
    // Wipes the password: a context let go before it was typed (a cancel, a close, a superseded
    // launch, a saved-timer step that fires late) takes no copy of it along.
    ~LaunchContext();

    // The sequence this launch belongs to.
    std::uint64_t generation = 0;
    accounts::AccountRecordPtr account;
    // The record's id when it was launched: a record found later by nickname is this account's only
    // when it carries the same id.
    std::string account_id;
    // Trimmed, as it was at the launch; the key of every lookup and the account of every log line.
    std::string nickname;
    int index = 0;
    bool multi = false;
    // The normalised absolute GTA folder.
    std::string gta_folder;
    // Held only until it has been typed, then wiped.
    std::string password;
    // This launch's login token: the waiting stage acts only while it is the active one.
    std::uint64_t token = 0;
    double launch_started_at = 0;
    // The system time read just before samp.exe was started, on the clock of process creation
    // times: this account's game was created at or after it, any older game is another's.
    platform::ProcessCreationTime samp_started_at = 0;
    // The samp.exe process started for this launch: the parent of its game, or of the process that
    // starts its game.
    platform::ProcessId samp_process = 0;
    // Keeps that identifier the samp.exe's until the account completes, even once the samp.exe has
    // exited: no other process can take it over and pass for this launch's starter of the game.
    platform::ProcessHold samp_hold;
    // Whether the account was told that a GTA window in front was not started by its samp.exe:
    // once per account, not at every check.
    bool foreign_game_reported = false;
    double calibration_started = 0;
    // The CLEO wait: its signal file, its deadline (monotonic seconds) and the record that
    // receives its failure, found when the wait was armed.
    std::string signal_path;
    double cleo_deadline = 0;
    accounts::AccountRecordPtr cleo_account;
    // The record found when the typing began (again for the retry); receives the typing stage's
    // statuses and last_connected.
    accounts::AccountRecordPtr typing_account;
    // The game window the password went to.
    platform::WindowHandle target = 0;
    double dialog_close_deadline = 0;
    int sleep_delay_seconds = 5;
    std::string gta_folder_for_signal;
    // Set by the one completion; nothing of the account runs after it.
    bool completed = false;
};

} // namespace korvane::login
