// The real login sequence on the stand-in desktop with virtual time: each scenario is a story of
// statuses, log lines, toasts, keyboard events and timers.

#include "login/login_fixture.h"
#include "support/current_folder_guard.h"

#include "integration/core/game_windows.h"
#include "integration/platform/keyboard.h"
#include "integration/platform/standin/keyboard_control.h"
#include "integration/platform/standin/process_start_control.h"
#include "integration/platform/standin/processes_control.h"
#include "integration/platform/standin/window_control.h"
#include "integration/platform/windows_error.h"

#include <algorithm>
#include <utility>

namespace korvane::testing {
namespace {

namespace standin = platform::standin;
using namespace std::chrono_literals;

using LoginSequenceTest = LoginFixture;

constexpr std::uint16_t KEY_T = 0x54;

// The longest path through one account, with the /sleep chain and minimising left on. Other
// scenarios cut this path short or disturb one of its steps, so this is the reference for their
// times.
TEST_F(LoginSequenceTest, SavedTimerAccountLogsInFromStartToSummary)
{
    add_account("Ana", "timer", 20);
    ASSERT_TRUE(start());
    clock.run_until_idle();

    const platform::WindowHandle game = game_window("Ana");
    // Password and command appear joined because both were typed into the same window; the keys
    // between them are recorded separately, as virtual keys.
    EXPECT_EQ(typed_into(game), password_of("Ana") + "/sleep");
    // The first Enter submits the password, T opens the chat and the second Enter sends "/sleep".
    // Without the T the command would have no chat line to land in.
    EXPECT_EQ(keys_pressed_in(game), (std::vector<std::uint16_t>{platform::VIRTUAL_KEY_RETURN, KEY_T, platform::VIRTUAL_KEY_RETURN}));
    EXPECT_TRUE(standin::is_minimized(game));
    ASSERT_EQ(standin::started_programs().size(), 1U);
    EXPECT_EQ(standin::started_programs()[0].arguments, (std::vector<std::string>{"127.0.0.1:7777", "-nAna"}));
    EXPECT_EQ(standin::started_programs()[0].workingFolder, folder_of("Ana"));
    EXPECT_EQ(standin::started_programs()[0].program, folder_of("Ana") + "/samp.exe");

    // The times add up from the settings: the saved timer ends at 20000, the /sleep delay adds
    // 5000, the command is reported submitted 250 ms later, and the minimise follows after another
    // 500 ms, which gives 25750. Lines with the same time must also keep this order.
    const std::vector<std::string> expected{
        "t=0 status Ana queued [\u2022 Queued] Waiting in the login queue.",
        "t=0 log info visible Starting login sequence for 1 account(s).",
        "t=0 button Cancel process",
        "t=0 status Ana launching [\u2197 Launching] Starting SA:MP for this account.",
        "t=0 log info hidden [Ana] Preparing account login.",
        "t=0 log success hidden [Ana] SA:MP launched successfully.",
        "t=0 status Ana waiting_timer [\u25F7 Waiting 20s] Timer login will submit the password after 20 seconds.",
        "t=0 log waiting visible [Ana] Using saved timer: 20 seconds.",
        "t=20000 status Ana submitting [\u2192 Submitting] Submitting credentials after saved timer (20s).",
        "t=20000 log info hidden [Ana] Login triggered by saved timer (20s).",
        "t=20000 status Ana submitting [\u2192 Submitting] Submitting the saved password to the active GTA window.",
        "t=20000 log info hidden [Ana] Login dialog detected. Submitting credentials.",
        "t=20000 status Ana logging_in [\u2026 Logging in] Credentials submitted; waiting for the game to finish logging in.",
        "t=20000 log success hidden [Ana] Credentials submitted.",
        "t=20000 status Ana logging_in [\u2026 Logging in] Credentials submitted; waiting for the login dialog to close.",
        "t=20000 log info hidden [Ana] Waiting for the SA:MP login dialog to close before starting /sleep delay.",
        "t=20000 status Ana logging_in [\u2026 Logging in] Login dialog closed; waiting 5s before /sleep.",
        "t=20000 log info hidden [Ana] Login dialog closed. Waiting 5 seconds before /sleep.",
        "t=25000 status Ana sleep [\U0001F4A4 Running /sleep] Executing /sleep after the configured login delay.",
        "t=25000 log info hidden [Ana] Running /sleep command.",
        "t=25250 log success hidden [Ana] /sleep command submitted.",
        "t=25750 log info hidden [Ana] Game minimized.",
        "t=25750 save",
        "t=25750 status Ana connected [\u2713 Connected] Login completed successfully.",
        "t=25750 refresh",
        "t=25750 log success hidden [Ana] Login process completed.",
        "t=25750 status Ana connected [\u2713 Connected] Login completed successfully.",
        "t=25750 log success visible [Ana] Login completed.",
        "t=25750 log success visible Login sequence completed \u2014 1 successful, 0 failed.",
        "t=25750 button reset",
    };
    // Comparing the whole list also catches an extra or repeated line, which a search for single
    // lines would miss.
    EXPECT_EQ(host.events, expected);
    // A new record holds "-" here, so a different value proves that the completion wrote the time
    // of the login.
    EXPECT_NE(host.account_list[0]->text("last_connected"), std::optional<std::string>("-"));
    EXPECT_FALSE(sequence->is_running());
}

// Two accounts with different triggers share one sequence, which shows where the second story
// begins: Cleo completes at 1000, so Key launches at 3000.
TEST_F(LoginSequenceTest, CleoAndF9AccountsTellTheirStories)
{
    add_account("Cleo", "cleo", 10, FolderKind::CleoReady);
    // The "-" is no usable delay, so the timer method has to calibrate with F9 instead of waiting
    // for a saved time.
    add_account("Key", "timer", "-");
    // With the /sleep chain off, an account is completed in the same millisecond in which its
    // credentials go out.
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    // The script reports the dialog at 1 s; the user presses F9 just before the check at 10 s,
    // 7 s after the calibration began.
    at(1000, [this] { write_signal("Cleo", 1); });
    // The calibration polls every 50 ms from 3000, so a press at 9960 is seen by the check at
    // 10000.
    at(9960, [] { standin::press_key(platform::VIRTUAL_KEY_F9); });
    clock.run_until_idle();
    // The signal written at 1000 coincides with a check, because CLEO checks fall at 100 ms plus
    // multiples of 150 ms: 100 + 6 * 150 = 1000. In Key's story the new delay is saved before
    // anything is typed, and the login then saves once more on completion.
    const std::vector<std::string> expected{
        "t=0 status Cleo queued [\u2022 Queued] Waiting in the login queue.",
        "t=0 status Key queued [\u2022 Queued] Waiting in the login queue.",
        "t=0 log info visible Starting login sequence for 2 account(s).",
        "t=0 button Cancel process",
        "t=0 status Cleo launching [\u2197 Launching] Starting SA:MP for this account.",
        "t=0 log info hidden [Cleo] Preparing account login.",
        "t=0 log success hidden [Cleo] SA:MP launched successfully.",
        "t=0 status Cleo waiting_cleo [\u25F7 Waiting for CLEO] Waiting for CLEO to detect the SA:MP login dialog.",
        "t=0 log waiting visible [Cleo] Waiting for CLEO Korvane to detect the login dialog.",
        "t=1000 status Cleo submitting [\u2192 Submitting] Submitting credentials after CLEO dialog detection.",
        "t=1000 log info hidden [Cleo] Login triggered by CLEO dialog detection.",
        "t=1000 status Cleo submitting [\u2192 Submitting] Submitting the saved password to the active GTA window.",
        "t=1000 log info hidden [Cleo] Login dialog detected. Submitting credentials.",
        "t=1000 status Cleo logging_in [\u2026 Logging in] Credentials submitted; waiting for the game to finish logging in.",
        "t=1000 log success hidden [Cleo] Credentials submitted.",
        "t=1000 save",
        "t=1000 status Cleo connected [\u2713 Connected] Login completed successfully.",
        "t=1000 refresh",
        "t=1000 log success hidden [Cleo] Login process completed.",
        "t=1000 status Cleo connected [\u2713 Connected] Login completed successfully.",
        "t=1000 log success visible [Cleo] Login completed.",
        "t=3000 status Key launching [\u2197 Launching] Starting SA:MP for this account.",
        "t=3000 log info hidden [Key] Preparing account login.",
        "t=3000 log success hidden [Key] SA:MP launched successfully.",
        "t=3000 status Key calibrating [\u2328 Press F9] Press F9 when the login dialog appears.",
        "t=3000 log waiting visible [Key] Timer is not calibrated. Press F9 when the login dialog appears.",
        "t=10000 save",
        "t=10000 refresh",
        "t=10000 log success visible [Key] Timer calibrated and saved: 9 seconds.",
        "t=10000 status Key submitting [\u2192 Submitting] Submitting credentials after F9 calibration.",
        "t=10000 log info hidden [Key] Login triggered by F9 calibration.",
        "t=10000 status Key submitting [\u2192 Submitting] Submitting the saved password to the active GTA window.",
        "t=10000 log info hidden [Key] Login dialog detected. Submitting credentials.",
        "t=10000 status Key logging_in [\u2026 Logging in] Credentials submitted; waiting for the game to finish logging in.",
        "t=10000 log success hidden [Key] Credentials submitted.",
        "t=10000 save",
        "t=10000 status Key connected [\u2713 Connected] Login completed successfully.",
        "t=10000 refresh",
        "t=10000 log success hidden [Key] Login process completed.",
        "t=10000 status Key connected [\u2713 Connected] Login completed successfully.",
        "t=10000 log success visible [Key] Login completed.",
        "t=10000 log success visible Login sequence completed \u2014 2 successful, 0 failed.",
        "t=10000 button reset",
    };
    EXPECT_EQ(host.events, expected);
    // Seven measured seconds are stored as 7 + 2 = 9, and as a number that replaces the "-" text.
    EXPECT_EQ(host.account_list[1]->members().at("delay"), 9);
    EXPECT_EQ(typed_into(game_window("Cleo")), password_of("Cleo"));
    EXPECT_EQ(typed_into(game_window("Key")), password_of("Key"));
}

// Takes the three triggers through one sequence by moving the clock in steps, with checks between
// the accounts as well as at the end. Two accounts use "auto", which resolves to CLEO for the
// folder that supports it and to the saved timer for the other.
TEST_F(LoginSequenceTest, ThreeAccountsByCleoTimerAndF9FromLaunchAllToSummary)
{
    add_account("Cleo", "auto", "Press F9 on dialog login", FolderKind::CleoReady);
    add_account("Timer", "auto", 12);
    // Descriptive text in the delay field counts as not calibrated, just as "-" does.
    const accounts::AccountRecordPtr f9 = add_account("Key", "timer", "Press F9 on dialog login");
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());

    // The CLEO script reports the dialog 3 s after the start; the signal was reset to 0 before.
    at(3000, [this] { write_signal("Cleo", 1); });
    // The signal from 3000 is seen by the check at 3100 (100 + 20 * 150), so 3200 leaves a margin
    // of 100 ms after the completion. The later steps of the clock carry the same margin along.
    clock.advance(3200ms);
    EXPECT_EQ(host.statuses[id_of("Cleo")].key, "connected");
    EXPECT_EQ(typed_into(game_window("Cleo")), password_of("Cleo"));
    // The next account starts 2000 ms after the completion, and waits its saved 12 s.
    clock.advance(2000ms);
    EXPECT_EQ(host.statuses[id_of("Timer")].key, "waiting_timer");
    clock.advance(12000ms);
    EXPECT_EQ(typed_into(game_window("Timer")), password_of("Timer"));
    // Timer completed at 17100, so Key launches at 19100, just before the clock stops at 19200.
    clock.advance(2000ms);
    EXPECT_EQ(host.statuses[id_of("Key")].key, "calibrating");
    // The user presses F9 so that the check seeing it comes 12.9 s after the calibration began.
    const std::string calibrating = host.matching("status Key calibrating", true).at(0);
    // Reads the start of the calibration from the recorded event instead of repeating the sum of
    // the earlier waits. In "t=19100 status ..." the number starts after the two characters "t="
    // and ends at the first space.
    const std::int64_t began = std::stoll(calibrating.substr(2, calibrating.find(' ') - 2));
    // Calibration polls come every 50 ms, so a press 12899 ms after the start is picked up at
    // 12900. The whole seconds, 12, plus 2 give the 14 expected below.
    at(began + 12899, [] { standin::press_key(platform::VIRTUAL_KEY_F9); });
    clock.run_until_idle();

    EXPECT_EQ(typed_into(game_window("Key")), password_of("Key"));
    EXPECT_EQ(f9->members().at("delay"), 14);
    EXPECT_EQ(host.matching("Timer calibrated"), (std::vector<std::string>{"log success visible [Key] Timer calibrated and saved: 14 seconds."}));
    EXPECT_EQ(host.matching("Login triggered"), (std::vector<std::string>{"log info hidden [Cleo] Login triggered by CLEO dialog detection.",
            "log info hidden [Timer] Login triggered by saved timer (12s).",
            "log info hidden [Key] Login triggered by F9 calibration."}));
    EXPECT_EQ(host.matching("Login sequence"), (std::vector<std::string>{"log success visible Login sequence completed \u2014 3 successful, 0 failed."}));
    // Nothing else was typed anywhere: every inserted event went to one of the three games.
    std::size_t to_games = 0;
    // Each recorded event carries the window that was in front when it was inserted, so a stray
    // key shows up as a difference between the two counts.
    for (const auto& event : standin::keyboard_events())
        to_games += event.foreground == game_window("Cleo") || event.foreground == game_window("Timer")
            || event.foreground == game_window("Key");
    EXPECT_EQ(to_games, keyboard_event_count());
    // A single Enter per game also shows that no chat key was sent while the /sleep chain is off.
    for (const char* nick : {"Cleo", "Timer", "Key"})
        EXPECT_EQ(keys_pressed_in(game_window(nick)), (std::vector<std::uint16_t>{platform::VIRTUAL_KEY_RETURN}));
}

// One way for a launch to fail, with what the user should then see. The status text is compared in
// full, while the log line and the toast title only have to occur in one recorded event.
struct LaunchFailureCase {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // characters that GoogleTest accepts there.
    const char* name;
    FolderKind folder;
    const char* method;
    std::string password;
    // Windows error code that the next process start reports; 0 lets the start go ahead.
    std::uint32_t start_error;
    const char* status_text;
    const char* log_line;
    const char* toast_title;
};

// Value-parameterised tests need a class of their own that joins the fixture to the parameter
// interface; the plain alias used for the other scenarios has no GetParam().
class LaunchFailureTest : public LoginFixture, public ::testing::WithParamInterface<LaunchFailureCase> {};

// A launch failure is settled inside start(), with no time passing, yet the next account still
// waits the usual 2000 ms. The good account behind the failing one proves that the failure does
// not end the sequence.
TEST_P(LaunchFailureTest, FailsTheAccountAndStartsTheNextTwoSecondsLater)
{
    const LaunchFailureCase& failure = GetParam();
    add_account("Bad", failure.method, 10, failure.folder, failure.password);
    add_account("Good", "timer", 10);
    // The error is armed for one process start. Bad launches first and takes it, so Good can start
    // normally two seconds later.
    if (failure.start_error != 0)
        standin::fail_next_process_start(failure.start_error);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());

    EXPECT_EQ(host.statuses[id_of("Bad")].key, "failed");
    EXPECT_EQ(host.statuses[id_of("Bad")].text, failure.status_text);
    EXPECT_EQ(host.matching(failure.log_line).size(), 1U);
    EXPECT_EQ(host.matching(std::string("toast ") + failure.toast_title).size(), 1U);
    EXPECT_TRUE(host.matching("status Good launching").empty());
    // Stopping at 1999 ms and then moving 1 ms more pins the pause from both sides: a launch that
    // comes early fails the first check, one that comes late fails the second.
    clock.advance(1999ms);
    EXPECT_TRUE(host.matching("status Good launching").empty());
    clock.advance(1ms);
    EXPECT_EQ(host.matching("t=2000 status Good launching", true).size(), 1U);
    clock.run_until_idle();
    // The failure's own text stays through its completion.
    EXPECT_EQ(host.statuses[id_of("Bad")].text, failure.status_text);
    // One failed account is enough to turn the summary from a success line into a warning.
    EXPECT_EQ(host.matching("Login sequence"), (std::vector<std::string>{"log warning visible Login sequence completed \u2014 1 successful, 1 failed."}));
}

// The rows also fix the order of the checks. MissingPassword has an invalid folder too, yet the
// password is what gets reported, so it is looked up first. "CLEO " with its capitals and trailing
// blank must still be read as the CLEO method, and error 5 is the Windows code for "Access is
// denied".
INSTANTIATE_TEST_SUITE_P(Failures, LaunchFailureTest,
    ::testing::Values(
        LaunchFailureCase{"MissingPassword", FolderKind::Invalid, "auto", "-", 0, "\u2715 Missing password",
            "log error visible [Bad] Saved password could not be found.", "Missing password"},
        LaunchFailureCase{"InvalidFolder", FolderKind::Invalid, "auto", "", 0, "\u2715 Invalid folder",
            "log error visible [Bad] The selected GTA folder is invalid.", "Invalid GTA folder"},
        LaunchFailureCase{"CleoUnavailable", FolderKind::PlainGame, "CLEO ", "", 0, "\u2715 CLEO unavailable",
            "log error visible [Bad] CLEO mode is selected but unavailable.", "CLEO unavailable"},
        LaunchFailureCase{"LaunchFailed", FolderKind::PlainGame, "timer", "", 5, "\u2715 Launch failed",
            "log error hidden [Bad] Launch exception: Access is denied.", "Launch error"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A folder typed by hand must be trimmed and resolved to an absolute path before it is used, since
// the program path, the working folder and the registry value all have to name the same place.
TEST_F(LoginSequenceTest, RelativeFolderStartsTheGameInTheFolderItNames)
{
    const accounts::AccountRecordPtr account = add_account("Rel", "timer", 10);
    // The relative folder is resolved against the current folder, so this has to be in place
    // before start() launches the game.
    const CurrentFolderGuard here(scratch.fsPath());
    // As typed into the table: blanks around a folder relative to the current one.
    account->set("folder", "  ./games/../games/Rel  ");
    ::testing::internal::CaptureStdout();
    // The message about the registry value goes to standard output during the launch, so the
    // capture has to surround this call.
    ASSERT_TRUE(start());
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The registry value names the game in that same folder.
    EXPECT_NE(out.find("Am setat gta_sa_exe la " + folder_of("Rel") + "/gta_sa.exe"), std::string::npos) << out;
    ASSERT_EQ(standin::started_programs().size(), 1U);
    EXPECT_EQ(standin::started_programs()[0].workingFolder, folder_of("Rel"));
    EXPECT_EQ(standin::started_programs()[0].program, folder_of("Rel") + "/samp.exe");
}

// The folder is invalid as well, but the missing password stops the account first. The detail in
// the status speaks of the credential store, while the toast names the account.
TEST_F(LoginSequenceTest, MissingPasswordStartsNothingAndKeepsTheToken)
{
    add_account("Nopass", "auto", 10, FolderKind::Invalid, "-");
    ASSERT_TRUE(start());
    // Counts attempts to start a process rather than successful starts, so a launch that was tried
    // and failed would show here too.
    EXPECT_EQ(standin::process_start_calls(), 0);
    EXPECT_EQ(host.statuses[id_of("Nopass")].detail, "No saved password was found in Windows Credential Manager.");
    EXPECT_EQ(host.matching("toast"), (std::vector<std::string>{"toast Missing password: No saved password was found for 'Nopass'. (3500 ms)"}));
}

// One combination of method, folder and saved delay, with the key of the status it should lead to.
struct ModeCase {
    const char* method;
    FolderKind folder;
    // A JSON value rather than an integer, because the saved field can hold a number or text and
    // the choice of trigger depends on which.
    accounts::JsonValue delay;
    const char* status;
};

// The status right after start() reveals the chosen trigger. CLEO is used when the method asks for
// it, or when "auto" meets a folder that supports it; otherwise a usable saved delay gives the
// timer and an unusable one the F9 calibration.
TEST_F(LoginSequenceTest, ChoosesTheTriggerByMethodCleoSupportAndSavedDelay)
{
    // Position matters: accounts are named by index, and the checks after the loop refer to rows
    // 1, 4 and 6. Row 4 shows that "timer" wins over a CLEO folder. In row 5 the text "7.9" is not
    // accepted as a delay, so the account calibrates rather than waiting 7 seconds.
    const std::vector<ModeCase> cases{
        {"cleo", FolderKind::CleoReady, 10, "waiting_cleo"},
        {"auto", FolderKind::CleoReady, 10, "waiting_cleo"},
        {" AUTO ", FolderKind::PlainGame, 10, "waiting_timer"},
        {"auto", FolderKind::PlainGame, "-", "calibrating"},
        {"timer", FolderKind::CleoReady, 10, "waiting_timer"},
        {"Timer", FolderKind::CleoReady, "7.9", "calibrating"},
        {"something", FolderKind::PlainGame, 3, "waiting_timer"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        host.account_list.clear();
        host.statuses.clear();
        add_account("Mode" + std::to_string(i), cases[i].method, cases[i].delay, cases[i].folder);
        ASSERT_TRUE(start());
        EXPECT_EQ(host.statuses[id_of("Mode" + std::to_string(i))].key, cases[i].status);
        // The sequence must be finished before the next pass, because start() is refused while one
        // is running. Running until idle carries the clock past the 250 ms that a cancel takes.
        sequence->cancel();
        clock.run_until_idle();
    }
    // 3 reads as 5.
    EXPECT_EQ(host.statuses[id_of("Mode6")].key, "cancelled");
    // The events are kept across the whole loop, so this count covers the seven rows. The other
    // timer rows saved 10 seconds and cannot add to it.
    EXPECT_EQ(host.matching("Using saved timer: 5 seconds.").size(), 1U);
    // In timer mode the signal file of a CLEO folder stays as it was.
    EXPECT_FALSE(std::filesystem::exists(from_utf8(folder_of("Mode4") + "/CLEO/korvane_signal.ini")));
    // In CLEO mode the launch writes the signal file, which is why it exists here; for Mode4 it
    // was absent before the launch and has to stay absent.
    EXPECT_TRUE(std::filesystem::exists(from_utf8(folder_of("Mode1") + "/CLEO/korvane_signal.ini")));
}

// Covers two rules of the CLEO wait: a signal that is too old does not count as the dialog, and
// the wait ends after 90 seconds. The old signal stays in place throughout, so repeated checks
// must go on rejecting it.
TEST_F(LoginSequenceTest, CleoWaitIgnoresStaleSignalsAndFailsAtNinetySeconds)
{
    add_account("Cleo", "cleo", 10, FolderKind::CleoReady);
    ASSERT_TRUE(start());
    // A signal stamped 1.5 s before the launch is an earlier game's.
    write_signal("Cleo", 1, -1.5);
    // Checks run at 100 ms and every 150 ms after: the first at or after 90 s is at 90 100 ms.
    clock.advance(90000ms);
    // The last check so far ran at 100 + 599 * 150 = 89950, short of the deadline, so the account
    // is still waiting although 90 seconds have passed.
    EXPECT_EQ(host.statuses[id_of("Cleo")].key, "waiting_cleo");
    clock.advance(100ms);
    EXPECT_EQ(host.statuses[id_of("Cleo")].text, "\u2715 Dialog not detected");
    EXPECT_EQ(host.statuses[id_of("Cleo")].detail, "CLEO did not report the login dialog within 90 seconds.");
    EXPECT_EQ(host.matching("toast"), (std::vector<std::string>{"toast Login dialog not detected: The login dialog for 'Cleo' was not detected. (4500 ms)"}));
    EXPECT_EQ(typed_into(game_window("Cleo")), "");
    // The game is left running.
    EXPECT_TRUE(standin::process_exists(game_process("Cleo")));
}

// The other side of the age limit tested with -1.5: one second is still accepted, which leaves
// room for a small difference between the two timestamps. A strict comparison would reject this
// signal.
TEST_F(LoginSequenceTest, CleoSignalStampedExactlyOneSecondBeforeTheLaunchIsFresh)
{
    add_account("Cleo", "cleo", 10, FolderKind::CleoReady);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    write_signal("Cleo", 1, -1.0);
    // The first check comes 100 ms after the launch, and with the /sleep chain off the account is
    // connected in that same step.
    clock.advance(100ms);
    EXPECT_EQ(host.statuses[id_of("Cleo")].key, "connected");
}

// At 90100 both conditions hold: the signal is present and the deadline has passed. The signal has
// to be looked at first, or a dialog reported in the last moments would be lost.
TEST_F(LoginSequenceTest, CleoSignalFirstSeenAtTheDeadlineStillTriggers)
{
    add_account("Cleo", "cleo", 10, FolderKind::CleoReady);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    // The last check before the deadline runs at 89 950 ms; the next one at 90 100 ms sees it.
    at(90000, [this] { write_signal("Cleo", 1); });
    clock.run_until_idle();
    EXPECT_EQ(host.statuses[id_of("Cleo")].key, "connected");
    EXPECT_TRUE(host.matching("Dialog not detected").empty());
}

// The stored delay is the measured time in whole seconds plus 2, kept between 7 and 60. Since that
// delay is reused for later logins, the extra seconds allow for a slower start.
TEST_F(LoginSequenceTest, F9CalibrationStoresTheMeasuredDelay)
{
    // Pairs of measured milliseconds and stored seconds. 12900 gives 12 + 2 = 14, so fractions are
    // dropped. 57950 gives 59 and 58000 gives 60, the last step before the upper limit, and 90000
    // would give 92 but stays at 60. The first three rows give 7, the lowest value stored.
    const std::vector<std::pair<int, int>> elapsed_to_delay{{400, 7}, {3000, 7}, {5000, 7}, {12900, 14}, {57950, 59}, {58000, 60}, {90000, 60}};
    for (const auto& [elapsed, delay] : elapsed_to_delay) {
        SCOPED_TRACE(elapsed);
        host.account_list.clear();
        // Appended rather than "F" + ...: GCC 12 misreads that form as an overlapping copy in Release.
        std::string nickname = "F";
        nickname += std::to_string(elapsed);
        const accounts::AccountRecordPtr account = add_account(nickname, "timer", "-");
        host.login_settings.auto_sleep = false;
        ASSERT_TRUE(start());
        // The clock runs on through the loop, so the start of this calibration has to be read
        // afresh; at() takes absolute times.
        const std::int64_t began = clock.now();
        // The poll runs every 50 ms; the press lands just before a check.
        at(began + elapsed - 1, [] { standin::press_key(platform::VIRTUAL_KEY_F9); });
        clock.run_until_idle();
        // Lets go of the key so that the next row starts with it up and its press is a new one.
        standin::release_key(platform::VIRTUAL_KEY_F9);
        EXPECT_EQ(account->members().at("delay"), delay);
    }
}

// Only a press made while the calibration is waiting may count. If an earlier one were taken, the
// password would go out long before the dialog appears and a far too short delay would be saved.
TEST_F(LoginSequenceTest, F9PressedBeforeTheCalibrationDoesNotTriggerIt)
{
    add_account("Key", "timer", "-");
    standin::press_key(platform::VIRTUAL_KEY_F9);
    standin::release_key(platform::VIRTUAL_KEY_F9);
    ASSERT_TRUE(start());
    // Five seconds are about a hundred polls at 50 ms, enough for a remembered press to show up.
    clock.advance(5000ms);
    EXPECT_EQ(host.statuses[id_of("Key")].key, "calibrating");
    EXPECT_EQ(keyboard_event_count(), 0U);
}

// F9 can't be observed without Windows input, so a calibration would have nothing to end it. It
// therefore fails at once, during start().
TEST_F(LoginSequenceTest, WithoutWindowsInputAnF9CalibrationFailsInsteadOfWaitingForEver)
{
    add_account("Key", "timer", "-");
    integration::process_values_for_testing().WINDOWS_INPUT_AVAILABLE = false;
    ASSERT_TRUE(start());
    EXPECT_EQ(host.statuses[id_of("Key")].text, "\u2715 Windows input unavailable");
    // The "box closed" line marks the moment the user dismisses the message.
    EXPECT_EQ(host.matching("box"), (std::vector<std::string>{"box Missing dependency: Windows input support is unavailable. Automatic login cannot continue.",
            "box closed"}));
    // This was the only account, so its failure also finishes the sequence before start() returns.
    EXPECT_FALSE(sequence->is_running());
}

// Here the input support disappears after the launch, so the failure surfaces when the saved timer
// fires rather than at the start.
TEST_F(LoginSequenceTest, WithoutWindowsInputTheTriggerShowsTheBoxAndCompletesAfterIt)
{
    add_account("One", "timer", 10);
    add_account("Two", "timer", 10);
    ASSERT_TRUE(start());
    integration::process_values_for_testing().WINDOWS_INPUT_AVAILABLE = false;
    // The timer fires at 10 s and fails the first account; the usual pause puts the second launch
    // at exactly 12 s.
    clock.advance(12000ms);
    EXPECT_EQ(host.statuses[id_of("One")].text, "\u2715 Windows input unavailable");
    EXPECT_EQ(host.matching("t=12000 status Two launching", true).size(), 1U);
}

// The 13 seconds count from the trigger at 5 s: a first attempt of 5 s until 10 s, a pause of 3 s,
// and a second attempt of 5 s from 13 s to 18 s.
TEST_F(LoginSequenceTest, GameNeverInFrontRetriesOnceAndFailsAtThirteenSeconds)
{
    games_come_to_front = false;
    add_account("Away", "timer", 5);
    ASSERT_TRUE(start());
    clock.run_until_idle();
    EXPECT_EQ(host.matching("Retrying focus", true), (std::vector<std::string>{"t=10000 status Away waiting_window [\u25F7 Retrying focus] The GTA window was not active. Retrying in 3 seconds."}));
    EXPECT_EQ(host.matching("GTA not active", true), (std::vector<std::string>{"t=18000 status Away failed [\u2715 GTA not active] The GTA window could not be detected after two attempts."}));
    // Twenty waiting statuses over two attempts make ten for each, so both attempts are equally
    // long.
    EXPECT_EQ(host.matching("waiting_window [\u25F7 Waiting for GTA]").size(), 20U);
    EXPECT_EQ(host.matching("toast"), (std::vector<std::string>{"toast GTA window not active: The GTA SA window for Away was not active. The password was not submitted. (4500 ms)"}));
    EXPECT_EQ(keyboard_event_count(), 0U);
}

// The second attempt is a full search, not one last look: 14.2 s lies inside its span from 13 s to
// 18 s, after it has already begun.
TEST_F(LoginSequenceTest, GameComingToFrontDuringTheRetryIsTypedInto)
{
    games_come_to_front = false;
    add_account("Late", "timer", 5);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    at(14200, [this] { standin::set_foreground_window(game_window("Late")); });
    clock.run_until_idle();
    EXPECT_EQ(host.statuses[id_of("Late")].key, "connected");
    EXPECT_EQ(typed_into(game_window("Late")), password_of("Late"));
}

// Differs from having no window in front: here a real window of another program holds the focus,
// and the password would land in it if the sequence only asked whether something is in front.
TEST_F(LoginSequenceTest, AnotherWindowInFrontIsNeverTypedInto)
{
    games_come_to_front = false;
    add_account("Other", "timer", 5);
    const platform::WindowHandle editor = standin::create_window(standin::add_process("notepad.exe"));
    standin::set_foreground_window(editor);
    ASSERT_TRUE(start());
    clock.run_until_idle();
    EXPECT_EQ(host.statuses[id_of("Other")].text, "\u2715 GTA not active");
    EXPECT_EQ(keyboard_event_count(), 0U);
}

// A game stays in front while the next account's own game is slow or never comes up: it is the
// first account's, logged in or come up late, and the next password never goes into it.
TEST_F(LoginSequenceTest, APasswordGoesOnlyIntoTheAccountsOwnGame)
{
    // One arrangement of two games in which the first may hold the front while the second account
    // looks for its own. Delays count from the start of the account's samp.exe.
    struct OwnGameCase {
        const char* story;
        // The second account is connected by a launch of its own, after the first one's.
        bool separate_launches;
        // 0: at once.
        std::chrono::milliseconds first_game_after;
        // No value means that the game is never created, although its samp.exe was started.
        std::optional<std::chrono::milliseconds> second_game_after;
        // Before the second start, to a time before the first game was created.
        bool clock_stepped_back;
        // Whether the second password should be typed at all; if so, it must be into the second
        // account's own game.
        bool second_typed;
    };
    // Without delays the first login is at 5 s, the second launch at 7 s and its trigger at 12 s,
    // so a game 9 s after samp.exe appears at 16 s, still within the first attempt. In the row
    // with a first game at 21 s, that game is newer than the second launch at 20 s, so creation
    // time alone could not tell whose it is. In the last row the second game follows at 26 s, one
    // second after its trigger.
    const std::vector<OwnGameCase> cases{
        {"its own game never comes", false, 0ms, std::nullopt, false, false},
        {"its own game comes up 9 s after its samp.exe", false, 0ms, 9000ms, false, true},
        {"the game in front was logged in by an earlier launch", true, 0ms, std::nullopt, false, false},
        {"the clock was stepped back before its start", false, 0ms, std::nullopt, true, false},
        // The first account gave up at 18 s; the second started at 20 s.
        {"the first account's game came up after its start", false, 21000ms, std::nullopt, false, false},
        {"the first game came up late, then its own", false, 21000ms, 6000ms, false, true},
    };
    host.login_settings.auto_sleep = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const OwnGameCase& c = cases[i];
        SCOPED_TRACE(c.story);
        host.account_list.clear();
        const std::string first = "First" + std::to_string(i);
        const std::string second = "Second" + std::to_string(i);
        add_account(first, "timer", 5);
        add_account(second, "timer", 5);
        if (c.first_game_after > 0ms)
            game_delays[first] = c.first_game_after;
        game_delays[second] = c.second_game_after;
        if (c.clock_stepped_back) {
            // Between the first login (at 5 s) and the second start (at 7 s).
            at(clock.now() + 6000, [this, first] {
                // One unit before the first game's creation is enough to make the second launch
                // look older than that game. A check that merely ignores games created before the
                // launch would then accept the wrong one.
                standin::set_system_time(*standin::process_creation_time(game_process(first)) - 1);
            });
        }
        if (c.separate_launches) {
            // The numbers select accounts by their position in the list. Finishing the first
            // sequence before the second begins shows that a game's owner is still known after its
            // own sequence has ended.
            ASSERT_TRUE(start({0}));
            clock.run_until_idle();
            ASSERT_TRUE(start({1}));
        } else {
            ASSERT_TRUE(start());
        }
        clock.run_until_idle();

        const platform::WindowHandle first_game = game_window(first);
        ASSERT_NE(first_game, 0U);
        // A first game that appears after 21 s comes too late for its own account, which gave up
        // at 18 s, so it must stay untouched by both.
        const bool first_typed = c.first_game_after == 0ms;
        EXPECT_EQ(typed_into(first_game), first_typed ? password_of(first) : "");
        EXPECT_EQ(keys_pressed_in(first_game).size(), first_typed ? 1U : 0U);
        if (c.second_typed) {
            EXPECT_EQ(host.statuses[id_of(second)].key, "connected");
            EXPECT_EQ(typed_into(game_window(second)), password_of(second));
        } else {
            // Waited for, retried and failed exactly as when no game is in front.
            EXPECT_EQ(platform::foreground_window(), first_game);
            EXPECT_EQ(host.statuses[id_of(second)].text, "\u2715 GTA not active");
            // The nickname is part of the search because the first account writes the same waiting
            // status when its own game is late.
            EXPECT_EQ(host.matching("status " + second + " waiting_window [\u25F7 Waiting for GTA]").size(), 20U);
        }
    }
}

// Who started the game in front decides: only a game that this launch's samp.exe started, itself or
// through a process of its own that still runs (a launcher, or its game starting the game anew),
// gets the password. Each refused game is refused by
// one rule alone; a game refused for who started it is told once, however often it is checked.
TEST_F(LoginSequenceTest, OnlyAGameThisLaunchsSampExeStartedGetsThePassword)
{
    // Identifiers below `base` are free; this launch's samp.exe gets `samp`.
    struct Ids {
        platform::ProcessId base;
        platform::ProcessId samp;
    };
    struct FrontCase {
        const char* story;
        bool own_game_in_front;
        bool through_launcher;
        // Arranges the other processes before the start, and what happens later through `at`.
        std::function<void(LoginFixture&, const Ids&, const std::string& nickname)> arrange;
        bool typed;
        bool told;
    };
    // A process of the desktop with its window in front when `in_front`.
    const auto spawn = [](const char* name, platform::ProcessId id, platform::ProcessId parent, bool in_front) {
        standin::SimulatedProcess process{id, name};
        process.parentId = parent;
        standin::add_process(process);
        if (in_front)
            standin::set_foreground_window(standin::create_window(id));
    };
    const std::vector<FrontCase> cases{
        {"its own game, its samp.exe gone", true, false, [](LoginFixture&, const Ids&, const std::string&) {}, true,
            false},
        {"its own game, started by its own launcher", true, true, [](LoginFixture&, const Ids&, const std::string&) {},
            true, false},
        {"a game started by hand after the launch", false, false,
            [&](LoginFixture& f, const Ids& ids, const std::string&) {
                f.at(f.clock.now() + 1000, [&, ids] { spawn("gta_sa.exe", ids.base - 0x100, 0, true); });
            },
            false, true},
        {"a game another program started after the launch", false, false,
            [&](LoginFixture& f, const Ids& ids, const std::string&) {
                spawn("tool.exe", ids.base - 0x200, 0, false);
                f.at(f.clock.now() + 1000, [&, ids] { spawn("gta_sa.exe", ids.base - 0x100, ids.base - 0x200, true); });
            },
            false, true},
        {"a game from before the launch, its starter unknown", false, false,
            [&](LoginFixture&, const Ids& ids, const std::string&) { spawn("gta_sa.exe", ids.base - 0x100, 0, true); },
            false, false},
        {"a game from before the launch whose exited starter had samp.exe's identifier", false, false,
            [&](LoginFixture&, const Ids& ids, const std::string&) {
                spawn("gta_sa.exe", ids.base - 0x100, ids.samp, true);
            },
            false, false},
        {"a game of a launcher that another program started", false, false,
            [&](LoginFixture& f, const Ids& ids, const std::string&) {
                spawn("tool.exe", ids.base - 0x200, 0, false);
                f.at(f.clock.now() + 1000, [&, ids] {
                    spawn("launcher.exe", ids.base - 0x300, ids.base - 0x200, false);
                    spawn("gta_sa.exe", ids.base - 0x100, ids.base - 0x300, true);
                });
            },
            false, true},
        {"a game of a launcher from before the launch whose starter had samp.exe's identifier", false, false,
            [&](LoginFixture& f, const Ids& ids, const std::string&) {
                spawn("launcher.exe", ids.base - 0x300, ids.samp, false);
                f.at(f.clock.now() + 1000, [&, ids] { spawn("gta_sa.exe", ids.base - 0x100, ids.base - 0x300, true); });
            },
            false, true},
        {"a game whose exited starter's identifier went to a later child of samp.exe", false, false,
            [&](LoginFixture& f, const Ids& ids, const std::string&) {
                f.at(f.clock.now() + 1000, [&, ids] { spawn("gta_sa.exe", ids.base - 0x100, ids.base - 0x300, true); });
                f.at(f.clock.now() + 1500, [&, ids] { spawn("launcher.exe", ids.base - 0x300, ids.samp, false); });
            },
            false, true},
        {"a game its own game started anew", false, false,
            [&](LoginFixture& f, const Ids& ids, const std::string& nickname) {
                f.at(f.clock.now() + 1000, [&, ids, nickname] {
                    const platform::ProcessId own = integration::game_window_process(f.game_window(nickname)).value().id;
                    spawn("gta_sa.exe", ids.base - 0x100, own, true);
                });
            },
            true, false},
        {"its own game, its launcher exited", true, true,
            [](LoginFixture& f, const Ids&, const std::string& nickname) {
                f.at(f.clock.now() + 1000, [&f, nickname] {
                    standin::remove_process(integration::game_window_process(f.game_window(nickname)).value().parent);
                });
            },
            false, true},
    };
    host.login_settings.auto_sleep = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FrontCase& c = cases[i];
        SCOPED_TRACE(c.story);
        host.account_list.clear();
        host.events.clear();
        standin::reset_keyboard();
        standin::set_foreground_window(0);
        const std::string nickname = "Front" + std::to_string(i);
        add_account(nickname, "timer", 5);
        games_come_to_front = c.own_game_in_front;
        games_through_launcher.clear();
        if (c.through_launcher)
            games_through_launcher.insert(nickname);
        // Above every identifier of the earlier cases and of this process: the next start gets base + 4.
        const Ids ids{platform::ProcessId{0x1000000} * static_cast<platform::ProcessId>(i + 1),
            platform::ProcessId{0x1000000} * static_cast<platform::ProcessId>(i + 1) + 4};
        standin::add_process(standin::SimulatedProcess{ids.base, "base.exe"});
        c.arrange(*this, ids, nickname);
        ASSERT_TRUE(start());
        ASSERT_EQ(standin::started_programs().back().processId, ids.samp);
        const platform::WindowHandle own_game = game_window(nickname);
        ASSERT_NE(own_game, 0U);
        clock.run_until_idle();

        const platform::WindowHandle front = platform::foreground_window();
        if (c.typed) {
            if (c.own_game_in_front) {
                EXPECT_EQ(front, own_game);
            }
            EXPECT_EQ(host.statuses[id_of(nickname)].key, "connected");
            EXPECT_EQ(typed_into(front), password_of(nickname));
        } else {
            EXPECT_EQ(host.status_text(id_of(nickname)), "\u2715 GTA not active");
            EXPECT_EQ(keyboard_event_count(), 0U);
            EXPECT_EQ(host.matching("status " + nickname + " waiting_window [\u25F7 Waiting for GTA]").size(), 20U);
        }
        EXPECT_EQ(host.matching("log warning visible [" + nickname
                                + "] A GTA window in front was not started by this account's samp.exe; nothing was "
                                  "typed into it.")
                      .size(),
            c.told ? 1U : 0U);
    }
}

// A samp.exe that exits without bringing up its game keeps its identifier until its account ends:
// a launcher another program starts meanwhile gets another one, so its game cannot pass for one
// that this samp.exe started.
TEST_F(LoginSequenceTest, ASampExeThatExitedKeepsItsIdentifierUntilItsAccountEnds)
{
    add_account("Gone", "timer", 5);
    host.login_settings.auto_sleep = false;
    game_delays["Gone"] = std::nullopt;
    const platform::ProcessId tool = standin::add_process("tool.exe");
    platform::ProcessId launcher = 0;
    at(1000, [&launcher, tool] {
        launcher = standin::add_process("launcher.exe", tool);
        standin::set_foreground_window(standin::create_window(standin::add_process("gta_sa.exe", launcher)));
    });
    ASSERT_TRUE(start());
    const platform::ProcessId samp = standin::started_programs().back().processId;
    ASSERT_FALSE(standin::process_exists(samp));
    clock.advance(2000ms);
    EXPECT_NE(launcher, samp);
    EXPECT_TRUE(standin::process_identifier_held(samp));
    clock.run_until_idle();

    EXPECT_EQ(keyboard_event_count(), 0U);
    EXPECT_EQ(host.status_text(id_of("Gone")), "\u2715 GTA not active");
    EXPECT_FALSE(standin::process_identifier_held(samp));
}

// The account lets its samp.exe's identifier go as it completes, logged in or failed, and not only
// once the last of its steps has let its launch go: what the completion reports already finds the
// identifier free for the system to hand on.
TEST_F(LoginSequenceTest, AnAccountLetsItsSampExeGoAsItCompletes)
{
    struct HoldCase {
        const char* story;
        bool game_comes_to_front;
        bool game_comes_up;
        const char* status_text;
    };
    const std::vector<HoldCase> cases{
        {"logged in", true, true, "\u2713 Connected"},
        {"its game never in front", false, true, "\u2715 GTA not active"},
        {"its samp.exe exited without a game", true, false, "\u2715 GTA not active"},
    };
    host.login_settings.auto_sleep = false;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const HoldCase& c = cases[i];
        SCOPED_TRACE(c.story);
        host.account_list.clear();
        host.events.clear();
        standin::set_foreground_window(0);
        const std::string nickname = "Hold" + std::to_string(i);
        add_account(nickname, "timer", 5);
        games_come_to_front = c.game_comes_to_front;
        if (!c.game_comes_up)
            game_delays[nickname] = std::nullopt;
        platform::ProcessId samp = 0;
        on_samp_started = [&samp](const std::string&) { samp = standin::started_programs().back().processId; };
        std::optional<bool> held_at_trigger;
        std::optional<bool> held_at_completion;
        host.after_event = [&](const std::string& event) {
            if (event.find("Login triggered by saved timer") != std::string::npos)
                held_at_trigger = standin::process_identifier_held(samp);
            if (event.find("Login sequence completed") != std::string::npos)
                held_at_completion = standin::process_identifier_held(samp);
        };
        ASSERT_TRUE(start());
        clock.run_until_idle();
        host.after_event = {};

        EXPECT_EQ(host.status_text(id_of(nickname)), c.status_text);
        EXPECT_EQ(held_at_trigger, std::optional<bool>(true));
        EXPECT_EQ(held_at_completion, std::optional<bool>(false));
    }
}

// A game an earlier account of the sequence typed into is never the next one's, even when nothing
// else tells them apart: the second samp.exe got the first one's identifier, and the clock was
// stepped back to before the first game was created.
TEST_F(LoginSequenceTest, AGameAnEarlierAccountTypedIntoIsNeverTheNextOnes)
{
    add_account("First", "timer", 5);
    add_account("Second", "timer", 5);
    host.login_settings.auto_sleep = false;
    // Neither samp.exe brings up a game of the fixture's; the first one's game is placed below them.
    game_delays["First"] = std::nullopt;
    game_delays["Second"] = std::nullopt;
    constexpr platform::ProcessId BASE = 0x1000000;
    constexpr platform::ProcessId GAME = BASE - 0x100;
    standin::add_process(standin::SimulatedProcess{BASE, "base.exe"});
    on_samp_started = [](const std::string& nickname) {
        if (nickname != "First")
            return;
        standin::SimulatedProcess game{GAME, "gta_sa.exe"};
        game.parentId = standin::started_programs().back().processId;
        standin::add_process(game);
        standin::set_foreground_window(standin::create_window(GAME));
    };
    // Between the first login (at 5 s) and the second start (at 7 s).
    at(6000, [] { standin::set_system_time(*standin::process_creation_time(GAME)); });
    ASSERT_TRUE(start());
    clock.run_until_idle();

    ASSERT_EQ(standin::started_programs().size(), 2U);
    ASSERT_EQ(standin::started_programs()[1].processId, standin::started_programs()[0].processId);
    const platform::WindowHandle game = platform::foreground_window();
    EXPECT_EQ(typed_into(game), password_of("First"));
    EXPECT_EQ(host.statuses[id_of("First")].key, "connected");
    EXPECT_EQ(host.status_text(id_of("Second")), "\u2715 GTA not active");
    EXPECT_TRUE(host.matching("was not started by this account's samp.exe").empty());
}

// The window tested is the window typed into: one that takes the front right after the test, before
// the typing, gets nothing.
TEST_F(LoginSequenceTest, AWindowComingToTheFrontRightAfterTheCheckGetsNothing)
{
    add_account("Checked", "timer", 5);
    const platform::WindowHandle editor = standin::create_window(standin::add_process("notepad.exe"));
    ASSERT_TRUE(start());
    // Stops 1 ms before the saved timer fires, so that the hook set next is not used up by an
    // earlier query.
    clock.advance(4999ms);
    // The next read of the window in front is the focus check's.
    standin::run_after_foreground_query([editor] {
        // The hook removes itself first, so the editor is brought to the front once and later
        // queries are answered normally.
        standin::run_after_foreground_query({});
        standin::set_foreground_window(editor);
    });
    clock.run_until_idle();
    EXPECT_EQ(keyboard_event_count(), 0U);
    // The interrupted status, rather than "GTA not active", shows that the focus check passed and
    // the typing itself noticed the change.
    EXPECT_EQ(host.statuses[id_of("Checked")].text, "\u2715 Input interrupted");
}

// Focus is checked again during the typing, so a switch stops it at the next character. Losing the
// front after one character and after four shows that this holds beyond the first step.
TEST_F(LoginSequenceTest, FocusLostAfterSomeCharactersStopsTheTyping)
{
    for (const std::size_t typed : {std::size_t{1}, std::size_t{4}}) {
        SCOPED_TRACE(typed);
        // Clears the keys recorded by the previous pass, so that this pass counts from zero.
        standin::reset_keyboard();
        host.account_list.clear();
        add_account("Focus" + std::to_string(typed), "timer", 5);
        const platform::WindowHandle editor = standin::create_window(standin::add_process("notepad.exe"));
        ASSERT_TRUE(start());
        // The user switches away after `typed` characters (two events each).
        standin::run_after_each_keyboard_event([editor, typed](std::size_t inserted) {
            // A character is a key press and a release, so after four characters the count is 8.
            // The switch falls between two characters, not inside one.
            if (inserted == 2 * typed)
                standin::set_foreground_window(editor);
        });
        clock.run_until_idle();
        // The hook refers to this pass's editor and count, so it is removed before the next pass.
        standin::run_after_each_keyboard_event({});
        // The game keeps exactly the beginning of the password; no Enter follows it, as the
        // interrupted status shows.
        EXPECT_EQ(typed_into(game_window("Focus" + std::to_string(typed))), password_of("Focus" + std::to_string(typed)).substr(0, typed));
        EXPECT_EQ(typed_into(editor), "");
        EXPECT_EQ(host.statuses[id_of("Focus" + std::to_string(typed))].text, "\u2715 Input interrupted");
        // The events are not cleared between passes, so the second pass finds the line of the
        // first one as well.
        EXPECT_EQ(host.matching("Password submission was interrupted").size(), typed == 1 ? 1U : 2U);
    }
}

// The password is complete but not yet submitted when the focus changes. Enter needs a focus check
// of its own, or it would be pressed in the editor.
TEST_F(LoginSequenceTest, FocusLostDuringThePauseBeforeEnterFailsTheEnter)
{
    add_account("Pause", "timer", 5);
    const platform::WindowHandle editor = standin::create_window(standin::add_process("notepad.exe"));
    pauses.onPause([&](std::size_t) {
        // The last entry is the pause now being taken; 0.12 seconds is the one between the final
        // character and Enter. Changing the length of that pause means changing it here too, or
        // the editor is never brought forward.
        if (pauses.seconds().back() == 0.12)
            standin::set_foreground_window(editor);
    });
    ASSERT_TRUE(start());
    clock.run_until_idle();
    EXPECT_EQ(typed_into(game_window("Pause")), password_of("Pause"));
    EXPECT_TRUE((keys_pressed_in(editor)).empty());
    EXPECT_EQ(host.statuses[id_of("Pause")].text, "\u2715 Enter failed");
}

// By the time the chain runs, the login has succeeded. A problem in it skips /sleep and minimising
// and logs a warning, but the account still ends as connected.
TEST_F(LoginSequenceTest, SleepChainEndsConnectedWhateverGoesWrongInIt)
{
    struct ChainCase {
        const char* name;
        // Runs 7 s after the start, between the login at 5 s and the /sleep due at 10 s.
        std::function<void(LoginFixture&)> during_delay;
        const char* warning;
        bool minimized;
    };
    // The first row names "Chain0" directly, so it has to remain the first; the nicknames come
    // from the index.
    const std::vector<ChainCase> cases{
        {"window closes", [](LoginFixture& f) { standin::remove_process(f.game_process("Chain0")); },
            "/sleep skipped because the original GTA window is no longer available.", false},
        {"other window in front",
            [](LoginFixture&) { standin::set_foreground_window(standin::create_window(standin::add_process("x.exe"))); },
            "/sleep skipped because the GTA chat key could not be sent safely.", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        host.account_list.clear();
        const std::string nick = "Chain" + std::to_string(i);
        add_account(nick, "timer", 5);
        ASSERT_TRUE(start());
        clock.advance(7000ms);
        cases[i].during_delay(*this);
        clock.run_until_idle();
        EXPECT_EQ(host.statuses[id_of(nick)].key, "connected");
        EXPECT_EQ(host.matching(cases[i].warning).size(), 1U);
        EXPECT_EQ(standin::is_minimized(game_window(nick)), cases[i].minimized);
        // Only the password may be there: no part of "/sleep" has gone into the game in either
        // case.
        EXPECT_EQ(typed_into(game_window(nick)), password_of(nick));
    }
}

// Timer mode leaves the signal file alone, so the 1 written before the start survives the launch
// and looks like a dialog that is still open. The /sleep chain waits for it to close, gives up
// after 30 seconds and completes the account without typing the command, since it could end up in
// the dialog.
TEST_F(LoginSequenceTest, SignalLeftSetSkipsSleepAfterThirtySeconds)
{
    add_account("Stuck", "timer", 5, FolderKind::CleoReady);
    write_signal("Stuck", 1);
    ASSERT_TRUE(start());
    clock.run_until_idle();
    EXPECT_EQ(host.matching("CLEO did not report the login dialog closing within 30 seconds").size(), 1U);
    EXPECT_EQ(host.statuses[id_of("Stuck")].key, "connected");
    EXPECT_EQ(typed_into(game_window("Stuck")), password_of("Stuck"));
    // Giving up on /sleep skips the minimise as well, although the setting for it is on.
    EXPECT_FALSE(standin::is_minimized(game_window("Stuck")));
}

// A delay of 0 is raised to 1 second: the login is at 5 s and the command runs at 6 s.
TEST_F(LoginSequenceTest, SleepDelayIsClampedAndMinimisingCanBeOff)
{
    add_account("Fast", "timer", 5);
    host.login_settings.sleep_delay = 0;
    host.login_settings.minimize_after_login = false;
    ASSERT_TRUE(start());
    clock.run_until_idle();
    EXPECT_EQ(host.matching("t=6000 log info hidden [Fast] Running /sleep command.", true).size(), 1U);
    EXPECT_FALSE(standin::is_minimized(game_window("Fast")));
    // Without the minimise there is no further 500 ms to wait, so the account completes as soon as
    // /sleep is submitted, 250 ms after 6000.
    EXPECT_EQ(host.matching("t=6250 log success visible [Fast] Login completed.", true).size(), 1U);
}

// Cancel at every kind of wait: nothing further is typed, the summary comes once, and every
// unfinished account shows cancelled.
TEST_F(LoginSequenceTest, CancelAtEachKindOfWait)
{
    // A kind of wait, the account that leads into it and the moment of the cancel within it.
    struct CancelCase {
        const char* wait;
        const char* method;
        accounts::JsonValue delay;
        FolderKind folder;
        // Whether games take the front by themselves; the two focus waits need them not to.
        bool front;
        // Counted in milliseconds from the start of the case, not from zero on the clock.
        std::int64_t cancel_at;
        std::size_t keyboard_events;
    };
    // The times are chosen to fall inside the wait they name. 7000 is within the first focus
    // attempt (5 s to 10 s), 11000 in the pause before the second (10 s to 13 s), and 10300
    // between the /sleep at 10250 and the minimise due at 10750.
    const std::vector<CancelCase> cases{
        {"cleo", "cleo", 10, FolderKind::CleoReady, true, 5000, 0},
        {"timer", "timer", 10, FolderKind::PlainGame, true, 5000, 0},
        {"f9", "timer", "-", FolderKind::PlainGame, true, 5000, 0},
        {"focus recheck", "timer", 5, FolderKind::PlainGame, false, 7000, 0},
        {"before the retry", "timer", 5, FolderKind::PlainGame, false, 11000, 0},
        {"sleep delay", "timer", 5, FolderKind::PlainGame, true, 7000, 0},
        {"before minimising", "timer", 5, FolderKind::PlainGame, true, 10300, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CancelCase& c = cases[i];
        SCOPED_TRACE(c.wait);
        standin::reset_keyboard();
        host.account_list.clear();
        // Each case counts its own summary and searches for lines that must be absent, so older
        // events have to go.
        host.events.clear();
        games_come_to_front = c.front;
        // Leaves no window in front, so a game from an earlier case cannot influence the focus
        // checks of this one.
        standin::set_foreground_window(0);
        const std::string nick = "Cancel" + std::to_string(i);
        add_account(nick, c.method, c.delay, c.folder);
        add_account(nick + "b", "timer", 5);
        ASSERT_TRUE(start());
        const std::size_t typed_before = keyboard_event_count();
        at(clock.now() + c.cancel_at, [this] { sequence->cancel(); });
        // Converted to std::string because comparing two character pointers would compare
        // addresses, not text.
        if (c.wait == std::string("before minimising"))
            at(clock.now() + c.cancel_at - 1, [this, nick] { EXPECT_EQ(host.statuses[id_of(nick)].key, "sleep"); });
        clock.advance(std::chrono::milliseconds(c.cancel_at));
        // Taken once the cancel has run; what follows may finish the sequence but must not add a
        // single key event.
        const std::size_t typed_at_cancel = keyboard_event_count();
        clock.run_until_idle();
        EXPECT_EQ(keyboard_event_count(), typed_at_cancel);
        static_cast<void>(typed_before);
        // The dash belongs to the search: it picks the summary and leaves out the line "Login
        // sequence cancelled by user.", which is logged at the cancel itself.
        EXPECT_EQ(host.matching("Login sequence cancelled \u2014").size(), 1U);
        EXPECT_EQ(host.statuses[id_of(nick)].key, "cancelled");
        EXPECT_EQ(host.statuses[id_of(nick + "b")].key, "cancelled");
        EXPECT_EQ(host.statuses[id_of(nick + "b")].detail, "Login cancelled by the user.");
        EXPECT_TRUE(host.matching("status " + nick + "b launching").empty());
        EXPECT_EQ(host.button_text, "\U0001F680 Launch all");
        EXPECT_TRUE(host.matching("Login completed.").empty());
        if (c.wait == std::string("before minimising")) {
            // Minimising still happens 450 ms after the cancel, because "/sleep" was already out
            // and no new sequence had started.
            EXPECT_TRUE(standin::is_minimized(game_window(nick)));
        }
    }
}

// A cancel has two parts: the request, which disables the button at once, and the finish 250 ms
// later. Until then the sequence counts as running, so a new start would be refused.
TEST_F(LoginSequenceTest, CancelShowsCancellingAndFinishesTwoHundredFiftyMillisecondsLater)
{
    add_account("A", "timer", 10);
    ASSERT_TRUE(start());
    clock.advance(1000ms);
    sequence->cancel();
    EXPECT_EQ(host.button_text, "Cancelling...");
    EXPECT_FALSE(host.button_enabled);
    clock.advance(249ms);
    EXPECT_TRUE(sequence->is_running());
    clock.advance(1ms);
    EXPECT_FALSE(sequence->is_running());
    // The first line belongs to the request and the second to the finish. An account cancelled
    // while it waits counts neither as successful nor as failed, nor as processed.
    EXPECT_EQ(host.matching("Login sequence cancelled"), (std::vector<std::string>{"log warning visible Login sequence cancelled by user.",
            "log warning visible Login sequence cancelled \u2014 0 successful, 0 failed, 0 processed."}));
}

// Between accounts two steps are pending: the cancel's finish at 5350 and B's start at 7000. Only
// one of them may write the summary. A is already done and keeps its connected status.
TEST_F(LoginSequenceTest, CancelDuringThePauseBetweenAccountsLogsTheSummaryOnce)
{
    add_account("A", "timer", 5);
    add_account("B", "timer", 5);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    clock.advance(5100ms);
    ASSERT_EQ(host.statuses[id_of("A")].key, "connected");
    sequence->cancel();
    clock.run_until_idle();
    EXPECT_EQ(host.matching("Login sequence cancelled \u2014"), (std::vector<std::string>{"log warning visible Login sequence cancelled \u2014 1 successful, 0 failed, 1 processed."}));
    EXPECT_EQ(host.statuses[id_of("A")].key, "connected");
    EXPECT_EQ(host.statuses[id_of("B")].key, "cancelled");
    EXPECT_EQ(standin::started_programs().size(), 1U);
}

// Steps scheduled by a cancelled sequence are still on the clock when the next one runs, so they
// must recognise that they belong to the earlier run. Being told only that some sequence is
// running would not be enough.
TEST_F(LoginSequenceTest, RestartRightAfterACancelLeavesTheOldStepsInert)
{
    games_come_to_front = false;
    add_account("Old", "timer", 5);
    ASSERT_TRUE(start());
    // Old's focus re-checks are pending when it is cancelled and a new sequence starts.
    clock.advance(6000ms);
    sequence->cancel();
    clock.advance(250ms);
    games_come_to_front = true;
    host.account_list.clear();
    add_account("New", "timer", 20);
    ASSERT_TRUE(start());
    // Old's game comes to the front: its pending re-check must not type into it.
    standin::set_foreground_window(game_window("Old"));
    clock.advance(10000ms);
    EXPECT_EQ(typed_into(game_window("Old")), "");
    EXPECT_EQ(host.statuses[id_of("New")].key, "waiting_timer");
    // A leftover step must not change the new sequence's counters or its position in the queue
    // either.
    EXPECT_EQ(sequence->success_count() + sequence->failed_count(), 0);
    EXPECT_EQ(sequence->current_launch_index(), 0);
    // Old's game was holding the front, so New's has to be brought forward before its timer fires
    // at 26.25 s.
    standin::set_foreground_window(game_window("New"));
    clock.run_until_idle();
    EXPECT_EQ(host.statuses[id_of("New")].key, "connected");
    EXPECT_EQ(host.matching("Login sequence completed"), (std::vector<std::string>{"log success visible Login sequence completed \u2014 1 successful, 0 failed."}));
}

// The same rule for a saved timer. Old's would fire at 30 s, and the clock stands at 40.25 s in
// the end, well past it. New is calibrating, so a trigger line could only come from the old timer.
TEST_F(LoginSequenceTest, SavedTimerOfACancelledSequenceFiringInANewOneDoesNothing)
{
    add_account("Old", "timer", 30);
    ASSERT_TRUE(start());
    sequence->cancel();
    clock.advance(250ms);
    host.account_list.clear();
    add_account("New", "timer", "-");
    ASSERT_TRUE(start());
    clock.advance(40000ms);
    EXPECT_TRUE(host.matching("Login triggered").empty());
    EXPECT_EQ(host.statuses[id_of("New")].key, "calibrating");
}

// The refusal has to come before the new queue is stored. Clearing the events first leaves just
// the toast to compare, which rules out statuses, log lines and changes to the button.
TEST_F(LoginSequenceTest, StartWhileASequenceRunsIsRefusedAndChangesNothing)
{
    add_account("A", "timer", 10);
    add_account("B", "timer", 10);
    ASSERT_TRUE(start());
    host.events.clear();
    EXPECT_FALSE(sequence->launch_account_sequence(login::build_launch_queue(host.account_list, {1})));
    EXPECT_EQ(host.events, (std::vector<std::string>{"t=0 toast Login in progress: A login sequence is already running. (3000 ms)"}));
    EXPECT_EQ(sequence->queue().size(), 2U);
    EXPECT_EQ(host.statuses[id_of("B")].key, "queued");
}

// Nothing is started, so start() returns false, but the button is still reset and no log line
// announces a sequence.
TEST_F(LoginSequenceTest, EmptyQueueShowsTheMessageAndResetsTheButton)
{
    EXPECT_FALSE(start());
    EXPECT_EQ(host.events, (std::vector<std::string>{"t=0 toast Error: There are no accounts to launch. (3000 ms)", "t=0 button reset"}));
}

// The game keeps the nickname it was launched with, so the login goes on under that name. What is
// written to the list afterwards finds no match for it, while the counters work without the
// record.
TEST_F(LoginSequenceTest, RenamedAccountIsStillTypedAndCountedButGetsNoStatus)
{
    const accounts::AccountRecordPtr renamed = add_account("Before", "timer", 5);
    add_account("Next", "timer", 5);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    clock.advance(1000ms);
    renamed->set("nickname", "After");
    // Removes the statuses from before the rename, so that only what happens afterwards is
    // compared.
    host.events.clear();
    clock.advance(4500ms);
    EXPECT_EQ(typed_into(game_window("Before")), password_of("Before"));
    // Only the trigger writes to the launched record itself; the typing finds no record by the
    // launch nickname and writes nothing.
    EXPECT_EQ(host.matching("status After"),
        (std::vector<std::string>{"status After submitting [\u2192 Submitting] Submitting credentials after saved timer (5s)."}));
    // The login did succeed, yet no time is stored, since the completion looks the record up by
    // its launch nickname.
    EXPECT_EQ(renamed->text("last_connected"), std::optional<std::string>("-"));
    EXPECT_EQ(sequence->success_count(), 1);
    clock.run_until_idle();
    EXPECT_EQ(host.statuses[id_of("Next")].key, "connected");
}

// After both renames a lookup by the launch nickname "Ion" would find the second record, which is
// still waiting its turn. A matching name is therefore not enough; the record has to be the
// launched one.
TEST_F(LoginSequenceTest, TwoRenamesNeverMoveAStatusOntoAnotherAccount)
{
    const accounts::AccountRecordPtr first = add_account("Ion", "timer", 5);
    const accounts::AccountRecordPtr second = add_account("Vasile", "timer", 5);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    clock.advance(1000ms);
    // Ion becomes Mihai, then Vasile takes the name Ion while Ion logs in.
    first->set("nickname", "Mihai");
    second->set("nickname", "Ion");
    clock.advance(4500ms);
    // At 5.5 s the second account's own launch, due at 7 s, has not come, so a different status
    // could only be the first one's, put in the wrong place.
    EXPECT_EQ(host.statuses[id_of("Vasile")].key, "queued");
    EXPECT_EQ(second->text("last_connected"), std::optional<std::string>("-"));
    EXPECT_EQ(sequence->success_count(), 1);
}

// The sequence works from its own queue, so an account that leaves the list in the middle of a
// login is still finished and counted, and the pause and next launch follow as usual.
TEST_F(LoginSequenceTest, RemovedAccountIsCountedAndTheNextStarts)
{
    add_account("Gone", "timer", 5);
    add_account("Stays", "timer", 5);
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start());
    clock.advance(1000ms);
    host.account_list.erase(host.account_list.begin());
    clock.run_until_idle();
    EXPECT_EQ(sequence->success_count(), 2);
    EXPECT_EQ(host.statuses[id_of("Stays")].key, "connected");
}

// The new delay belongs to the record that was launched, wherever it now stands in the list. A
// position remembered from the start would write it into the other account after the swap.
TEST_F(LoginSequenceTest, F9DelayLandsInTheLaunchedRecordAfterADrag)
{
    const accounts::AccountRecordPtr key = add_account("Key", "timer", "-");
    const accounts::AccountRecordPtr other = add_account("Other", "timer", "-");
    host.login_settings.auto_sleep = false;
    ASSERT_TRUE(start({0}));
    std::swap(host.account_list[0], host.account_list[1]);
    at(20000, [] { standin::press_key(platform::VIRTUAL_KEY_F9); });
    clock.run_until_idle();
    // Twenty measured seconds plus 2.
    EXPECT_EQ(key->members().at("delay"), 22);
    EXPECT_EQ(other->members().at("delay"), "-");
}

// The password has already been typed when the save raises. The account must then count as failed
// and not as successful too, which is why both counters and the summary are checked.
TEST_F(LoginSequenceTest, UnexpectedErrorWhileTypingFailsTheAccountOnce)
{
    add_account("Err", "timer", 5);
    add_account("Next", "timer", 5);
    host.login_settings.auto_sleep = false;
    // Saving at the end of the login raises, inside the focus check's run.
    host.on_save = [] { throw std::runtime_error("disk on fire"); };
    ASSERT_TRUE(start());
    clock.advance(5000ms);
    // The second account starts at 7 s and has to be able to save, so the error is removed before
    // the clock moves on.
    host.on_save = nullptr;
    EXPECT_EQ(host.statuses[id_of("Err")].text, "\u2715 Login input error");
    EXPECT_EQ(host.statuses[id_of("Err")].detail, "disk on fire");
    // The user sees a general message, while the text of the exception goes into a hidden line.
    EXPECT_EQ(host.matching("log error visible [Err] An unexpected error occurred while entering the login credentials.").size(), 1U);
    EXPECT_EQ(host.matching("log error hidden [Err] Login input exception: disk on fire").size(), 1U);
    clock.run_until_idle();
    EXPECT_EQ(sequence->failed_count(), 1);
    EXPECT_EQ(sequence->success_count(), 1);
    EXPECT_EQ(host.matching("Login sequence"), (std::vector<std::string>{"log warning visible Login sequence completed \u2014 1 successful, 1 failed."}));
}

// Once an account has completed or failed, the sequence moves on whatever the window raises while
// it is reported: only the report that failed is missing. The same holds for a cancel, and for a
// start with nothing to launch.
TEST_F(LoginSequenceTest, AWindowCallThatFailsAtTheEndOfAnAccountNeverStopsTheSequence)
{
    struct RaisingCase {
        const char* name;
        // The first event that contains it raises.
        const char* raising_event;
        // A standard exception, else an error of another kind.
        bool standard;
        // One's final save raises too, which fails it as an unexpected error.
        bool save_fails;
        // The rows started: every row when empty; a row that is not there starts nothing.
        std::vector<int> rows;
        // The user cancels at 6 s, after One has completed and before Two starts.
        bool cancel_between;
        int successes;
        int failures;
        const char* one_status;
        // Two's status key at the end; Two is launched unless it is "cancelled".
        const char* two_key;
    };
    const std::vector<RaisingCase> cases{
        {"the completion's log line", "log success visible [One] Login completed.", true, false, {}, false, 2, 0,
            "\u2713 Connected", "connected"},
        {"the unexpected error's status", "status One failed [\u2715 Login input error]", true, true, {}, false, 1, 1,
            "\u2715 Failed", "connected"},
        {"the unexpected error's log line", "An unexpected error occurred", false, true, {}, false, 1, 1,
            "\u2715 Login input error", "connected"},
        {"the unexpected error's second log line", "Login input exception: disk on fire", true, true, {}, false, 1, 1,
            "\u2715 Login input error", "connected"},
        {"the saved timer's trigger", "Submitting credentials after saved timer", false, false, {}, false, 1, 1,
            "\u2715 Login input error", "connected"},
        {"the summary", "Login sequence completed", true, false, {}, false, 2, 0, "\u2713 Connected", "connected"},
        {"the cancel's log line", "Login sequence cancelled by user.", true, false, {}, true, 1, 0, "\u2713 Connected",
            "cancelled"},
        {"the button reset of a start with nothing to launch", "button reset", false, false, {2}, false, 0, 0, "", ""},
    };
    host.login_settings.auto_sleep = false;
    for (const RaisingCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.account_list.clear();
        host.events.clear();
        host.statuses.clear();
        add_account("One", "timer", 5);
        add_account("Two", "timer", 5);
        bool raised = false;
        host.after_event = [&raised, &c](const std::string& event) {
            if (raised || event.find(c.raising_event) == std::string::npos)
                return;
            raised = true;
            if (c.standard)
                throw std::runtime_error("the window is gone");
            throw 42;
        };
        bool saved = false;
        host.on_save = [&saved, &c] {
            if (c.save_fails && !std::exchange(saved, true))
                throw std::runtime_error("disk on fire");
        };
        if (c.cancel_between) {
            at(clock.now() + 6000, [this] {
                EXPECT_NO_THROW(sequence->cancel());
                EXPECT_EQ(host.button_text, "Cancelling...");
            });
        }
        const bool queued = !login::build_launch_queue(host.account_list, c.rows).empty();
        bool started = false;
        EXPECT_NO_THROW(started = start(c.rows));
        EXPECT_EQ(started, queued);
        clock.run_until_idle();
        host.after_event = nullptr;
        host.on_save = nullptr;

        EXPECT_TRUE(raised);
        EXPECT_FALSE(sequence->is_running());
        EXPECT_EQ(host.matching("button reset").size(), 1U);
        EXPECT_EQ(host.button_text, "\U0001F680 Launch all");
        if (!queued) {
            EXPECT_EQ(host.matching("toast Error: There are no accounts to launch.").size(), 1U);
            continue;
        }
        EXPECT_EQ(sequence->success_count(), c.successes);
        EXPECT_EQ(sequence->failed_count(), c.failures);
        EXPECT_EQ(host.status_text(id_of("One")), c.one_status);
        EXPECT_LE(host.matching("An unexpected error occurred").size(), 1U) << "One failed once";
        const bool two_launched = std::string(c.two_key) != "cancelled";
        EXPECT_EQ(host.matching("status Two launching").size(), two_launched ? 1U : 0U);
        EXPECT_EQ(host.account_status_key(id_of("Two")), std::optional<std::string>(c.two_key));
    }
}

// A cancel's finish comes 250 ms later; when the sequence has finished before and a new one has
// started meanwhile, that step leaves the new one alone.
TEST_F(LoginSequenceTest, CancelFinishThatComesDueInTheNextSequenceDoesNothing)
{
    add_account("A", "timer", 5);
    add_account("B", "timer", 10);
    host.login_settings.auto_sleep = false;
    // Both accounts are queued, so B's launch at 7 s is still pending when the cancel comes.
    ASSERT_TRUE(start({0, 1}));
    // A completes at 5 s; B would start at 7 s. The cancel at 6.9 s finishes the sequence at 7 s.
    at(6900, [this] { sequence->cancel(); });
    at(7050, [this] { EXPECT_TRUE(start({1})); });
    // The cancel's own finish is due at 6900 + 250 = 7150, which is 100 ms into the new sequence.
    // Stopping at 7200 shows the state just after it.
    clock.advance(7200ms);
    EXPECT_TRUE(sequence->is_running());
    EXPECT_EQ(host.button_text, "Cancel process");
    EXPECT_EQ(host.statuses[id_of("B")].key, "waiting_timer");
    // The summary was already written when the first sequence ended at 7 s, so the late finish
    // must not repeat it.
    EXPECT_EQ(host.matching("Login sequence cancelled \u2014").size(), 1U);
    clock.run_until_idle();
    EXPECT_EQ(host.matching("Login sequence completed"),
        (std::vector<std::string>{"log success visible Login sequence completed \u2014 1 successful, 0 failed."}));
    EXPECT_EQ(host.statuses[id_of("B")].key, "connected");
}

// Minimising needs no flag, so a cancel just before it still minimises; a sequence started since
// the cancel owns the desktop, and the earlier game stays as it is.
TEST_F(LoginSequenceTest, MinimiseOfACancelledSequenceDoesNothingOnceTheNextHasStarted)
{
    add_account("Old", "timer", 5);
    add_account("New", "timer", 20);
    // The /sleep chain stays on here: login at 5 s, then the delay of 5 s, then the command.
    ASSERT_TRUE(start({0}));
    // "/sleep" goes out at 10.25 s and the minimise is due at 10.75 s.
    at(10300, [this] { sequence->cancel(); });
    // The cancel at 10300 finishes at 10550, so this start is accepted and still comes before the
    // minimise at 10750.
    at(10600, [this] { EXPECT_TRUE(start({1})); });
    clock.advance(11000ms);
    // Makes sure the chain got as far as sending the command; otherwise the missing minimise would
    // prove nothing.
    ASSERT_EQ(typed_into(game_window("Old")), password_of("Old") + "/sleep");
    EXPECT_FALSE(standin::is_minimized(game_window("Old")));
    // Stricter than looking at the window's state: no request to change a window may have been
    // made at all.
    EXPECT_TRUE(standin::show_window_calls().empty());
    EXPECT_TRUE(host.matching("Game minimized.").empty());
}

// The account is in the middle of its first focus attempt, so a re-check is pending that would
// type the password as soon as the game is in front.
TEST_F(LoginSequenceTest, ShuttingDownStopsEveryPendingStepSilently)
{
    games_come_to_front = false;
    add_account("Closing", "timer", 5);
    ASSERT_TRUE(start());
    clock.advance(6000ms);
    host.shutting_down_flag = true;
    sequence->shut_down();
    // Cleared after the shutdown, so that the final check covers only what leftover steps would
    // log.
    host.events.clear();
    // Gives the pending re-check exactly the condition it was waiting for; only the shutdown can
    // now keep it from typing.
    standin::set_foreground_window(game_window("Closing"));
    clock.run_until_idle();
    EXPECT_EQ(keyboard_event_count(), 0U);
    EXPECT_TRUE(host.matching("log").empty());
}

} // namespace
} // namespace korvane::testing
