// "Close all" on the stand-in desktop with virtual time.

#include "login/login_fixture.h"

#include "integration/platform/standin/processes_control.h"

namespace korvane::testing {
namespace {

namespace standin = platform::standin;
using namespace std::chrono_literals;

// Drives the "close all" action against simulated processes and a clock that moves only when told
// to, so that the order and the time of each log line, toast and status change can be compared
// exactly. A click checks for games and ends them at once; a forced pass and a final check follow
// later on the clock. Only that final check marks connected accounts as closed, and only if the
// list of processes could be read. A test sets up accounts and processes, clicks, runs the clock
// until idle and reads the events the host recorded.
class CloseAllGamesTest : public LoginFixture {
public:
    login::CloseAllGames close_all{host, clock};

    void connect(const std::string& nickname)
    {
        add_account(nickname);
        // Sets the status directly, with no login run. It relies on the new account being the last
        // in the list.
        host.set_account_status(*host.account_list.back(), "connected", std::nullopt, std::nullopt);
    }
};

TEST_F(CloseAllGamesTest, NoGameFlashesTheButtonForSevenHundredMilliseconds)
{
    connect("Ana");
    // Drops what the setup recorded, so the comparison below starts with the click.
    host.events.clear();
    close_all.close_all_accounts();
    clock.run_until_idle();
    const std::vector<std::string> expected{"t=0 log info hidden Checking for running GTA SA instances.",
        "t=0 log info visible No running GTA SA instances were found.", "t=0 close button flash",
        "t=700 close button restored"};
    // The whole list is compared: nothing else may happen, and the button is restored 700 ms after
    // its flash.
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(host.statuses[id_of("Ana")].key, "connected");
}

TEST_F(CloseAllGamesTest, EndsEveryGameThenMarksConnectedAccountsClosed)
{
    connect("Ana");
    add_account("Bob");
    host.set_account_status(*host.account_list.back(), "failed", std::nullopt, std::nullopt);
    // Upper case on purpose: the game has to be found whatever the case of its file name.
    const platform::ProcessId first = standin::add_process("GTA_SA.EXE");
    host.events.clear();
    close_all.close_all_accounts();
    // Checked before the clock runs, so the first pass must have ended the game within the click
    // itself.
    EXPECT_FALSE(standin::process_exists(first));
    // A game started between the passes is ended by the forced one.
    const platform::ProcessId late = standin::add_process("gta_sa.exe");
    clock.run_until_idle();
    EXPECT_FALSE(standin::process_exists(late));
    const std::vector<std::string> expected{"t=0 log info hidden Checking for running GTA SA instances.",
        "t=0 log warning hidden Close request sent to all GTA SA instances.",
        "t=2500 status Ana closed [\u25CB Closed] The GTA SA process was closed.",
        "t=2500 log success visible All GTA SA instances were closed.",
        "t=2500 toast Success: All GTA SA instances closed! (3000 ms)"};
    // Bob does not appear: only connected accounts are marked closed, and his failed status stays
    // as it was.
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(host.statuses[id_of("Bob")].key, "failed");
}

TEST_F(CloseAllGamesTest, GameThatRefusesToEndIsReportedAndItsAccountStaysConnected)
{
    connect("Ana");
    // This process survives every attempt to end it, the forced one included.
    standin::add_process({.id = 4242, .executableName = "gta_sa.exe", .terminable = false});
    host.events.clear();
    close_all.close_all_accounts();
    clock.run_until_idle();
    EXPECT_TRUE(standin::process_exists(4242));
    // The game may still be running, so the account must not be shown as closed.
    EXPECT_EQ(host.statuses[id_of("Ana")].key, "connected");
    EXPECT_EQ(host.matching("log warning visible Some GTA SA instances could not be closed.").size(), 1U);
    EXPECT_EQ(host.matching("toast"),
        (std::vector<std::string>{"toast Warning: Some GTA SA instances could not be closed. (3000 ms)"}));
    EXPECT_TRUE(host.matching("Success").empty());
}

TEST_F(CloseAllGamesTest, ListThatFailsAtTheFinalCheckIsNoProofThatTheGamesEnded)
{
    connect("Ana");
    standin::add_process("gta_sa.exe");
    // The first pass lists twice (the check, the ending), the forced pass once (no game is left);
    // the check 500 ms after it cannot list.
    int listings = 0;
    standin::run_after_process_listing([&listings] {
        // The hook runs after a listing is done, so setting the failure after the third one makes
        // the fourth fail.
        if (++listings == 3)
            standin::fail_process_listing(std::make_error_code(std::errc::permission_denied));
    });
    host.events.clear();
    close_all.close_all_accounts();
    clock.run_until_idle();
    standin::run_after_process_listing({});
    standin::fail_process_listing({});
    // Two in the first pass, one in the forced pass and one in the final check. Another count
    // would mean that the failure hit a different step.
    EXPECT_EQ(listings, 4);
    // With no list there are no games to be seen, but that must not be taken for success: the
    // account stays connected.
    EXPECT_EQ(host.statuses[id_of("Ana")].key, "connected");
    EXPECT_EQ(host.matching("t=2500 log warning visible Some GTA SA instances could not be closed.", true).size(), 1U);
    EXPECT_EQ(host.matching("toast"),
        (std::vector<std::string>{"toast Warning: Some GTA SA instances could not be closed. (3000 ms)"}));
    EXPECT_TRUE(host.matching("All GTA SA instances").empty());
}

TEST_F(CloseAllGamesTest, ListingErrorShowsTheErrorMessage)
{
    standin::add_process("gta_sa.exe");
    // The first listing (is_gta_running) works; the one inside the kill fails.
    int listings = 0;
    standin::run_after_process_listing([&listings] {
        // Set after the first listing, so the second one, still within the click, fails.
        if (++listings == 1)
            standin::fail_process_listing(std::make_error_code(std::errc::io_error));
    });
    close_all.close_all_accounts();
    // Cleared before the clock runs, so anything scheduled later would find a working list.
    standin::run_after_process_listing({});
    standin::fail_process_listing({});
    clock.run_until_idle();
    const std::vector<std::string> toasts = host.matching("toast");
    ASSERT_EQ(toasts.size(), 1U);
    // Only the start is compared, as the system's own wording of the error follows it.
    EXPECT_EQ(toasts[0].rfind("toast Error: An error occurred while closing GTA SA:\n", 0), 0U);
    // The error comes before the request counts as sent, so that line must be missing.
    EXPECT_TRUE(host.matching("Close request sent").empty());
}

TEST_F(CloseAllGamesTest, AnErrorOfAnyKindInTheClickShowsTheErrorMessage)
{
    standin::add_process("gta_sa.exe");
    host.after_event = [](const std::string& event) {
        // Throws from within the logging of the sent request, in the middle of the click. An int
        // is no std::exception and carries no message, hence the "unknown error" in the toast.
        if (event.find("Close request sent") != std::string::npos)
            throw 42;
    };
    close_all.close_all_accounts();
    host.after_event = nullptr;
    // Gives a second pass the chance to run, so that its absence below means something.
    clock.run_until_idle();
    EXPECT_EQ(host.matching("toast"),
        (std::vector<std::string>{"toast Error: An error occurred while closing GTA SA:\nunknown error (3000 ms)"}));
    EXPECT_TRUE(host.matching("All GTA SA instances").empty()) << "no second pass after an error";
}

} // namespace
} // namespace korvane::testing
