/*
 * Runs is_gta_running, find_running_gta and kill_all_gta against a table of simulated processes,
 * so that their answers for the same table can be compared. A test fills the table, may arrange a
 * failing list or a change right after the listing, calls the functions and then reads which
 * processes were ended and which still exist. The table outlives a single test, so the fixture
 * clears it before and after, and a loop that needs a new table for each case clears it again
 * itself. True from kill_all_gta means that a game was seen, not that one was ended.
 */
#include "integration/core/game_processes.h"

#include "standin/desktop_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// Finding and ending game processes in a process table the test writes.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using platform::ProcessId;

class GameProcessesOnStandIn : public korvane::testing::StandinDesktop {
protected:
    // Keeps the order and any repeats of the record, so comparing the result with a list also
    // fails when a process is ended twice or in another order.
    static std::vector<ProcessId> endedIds()
    {
        std::vector<ProcessId> ids;
        for (const standin::EndedProcess& ended : standin::ended_processes())
            ids.push_back(ended.id);
        return ids;
    }
};

TEST_F(GameProcessesOnStandIn, TheGameIsKnownByItsExecutableNameInAnyLetterCase)
{
    struct Case {
        std::vector<std::optional<std::string>> names; // started in this order, identifiers ascending
        std::vector<std::size_t> games;                // indexes of the ones that count as the game
    };
    // The near misses demand a comparison of the whole name: a suffix, a prefix, a missing
    // extension or a trailing blank each makes it another program.
    const Case cases[] = {
        {{"gta_sa.exe"}, {0}},
        {{"GTA_SA.EXE"}, {0}},
        {{"Gta_Sa.exe"}, {0}},
        {{"gta_sa.exe.bak"}, {}},
        {{"gta_sa"}, {}},
        {{"my_gta_sa.exe"}, {}},
        {{"gta_sa.exe "}, {}},
        {{""}, {}},
        {{std::nullopt}, {}},
        // A nameless process neither counts nor stops the walk.
        {{std::nullopt, "explorer.exe", "gta_sa.exe"}, {2}},
        {{"gta_sa.exe", "notepad.exe", "GTA_SA.exe"}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.names));
        // Also empties the record of ended processes; otherwise games ended in an earlier case
        // would show up in endedIds() below.
        standin::reset_processes();
        std::vector<ProcessId> ids;
        for (const std::optional<std::string>& name : c.names)
            ids.push_back(standin::add_process(name));
        std::vector<ProcessId> games;
        for (const std::size_t index : c.games)
            games.push_back(ids[index]);

        // Both queries have to come before kill_all_gta, which removes the games they are meant to
        // find.
        EXPECT_EQ(is_gta_running(), !games.empty());
        EXPECT_EQ(find_running_gta(), games.empty() ? GameRunning::no : GameRunning::yes);
        EXPECT_EQ(kill_all_gta(), !games.empty());
        EXPECT_EQ(endedIds(), games);
        for (const ProcessId id : ids)
            EXPECT_EQ(standin::process_exists(id), std::find(games.begin(), games.end(), id) == games.end());
    }
}

TEST_F(GameProcessesOnStandIn, AGameThatCannotBeEndedIsStillFoundAndTheOthersAreEnded)
{
    const ProcessId first = standin::add_process("gta_sa.exe");
    // This form of add_process takes the identifier from the caller, so it is derived from first
    // to keep them apart: if first were 8, the other two would be 12 and 16.
    const ProcessId refusing = first + 4;
    // The two closing flags separate the stubborn games: this one can be opened but not ended, the
    // next one cannot even be opened.
    standin::add_process(standin::SimulatedProcess{refusing, "gta_sa.exe", 0, true, false});
    const ProcessId closed = first + 8;
    standin::add_process(standin::SimulatedProcess{closed, "gta_sa.exe", 0, false, true});
    const ProcessId last = standin::add_process("gta_sa.exe");

    // True although two of the four games survive; a caller cannot take it as proof that no game
    // is left.
    EXPECT_TRUE(kill_all_gta(true));
    EXPECT_EQ(endedIds(), (std::vector<ProcessId>{first, last}));
    EXPECT_TRUE(standin::process_exists(refusing));
    EXPECT_TRUE(standin::process_exists(closed));
    for (const standin::EndedProcess& ended : standin::ended_processes())
        EXPECT_NE(ended.exitCode, 0u) << "an ended game does not look as if it closed normally";

    // What is left is met again by the next, forced round and found once more.
    EXPECT_TRUE(is_gta_running());
    EXPECT_TRUE(kill_all_gta(true));
}

TEST_F(GameProcessesOnStandIn, WithoutAGameNothingIsEndedWhateverTheForce)
{
    standin::add_process("samp.exe");
    // Both rounds share one table, since neither may remove anything from it.
    for (const bool force : {false, true}) {
        EXPECT_FALSE(kill_all_gta(force));
        EXPECT_TRUE(standin::ended_processes().empty());
    }
    EXPECT_FALSE(is_gta_running());
}

TEST_F(GameProcessesOnStandIn, AnIdentifierThatChangedHandsAfterTheListingIsNotEnded)
{
    struct Case {
        const char* what;
        std::optional<std::string> newcomer; // nullopt: the game exits and nothing takes its place
    };
    const Case cases[] = {
        {"the game exits", std::nullopt},
        {"another program gets the identifier", "notepad.exe"},
        {"a new game gets the identifier", "gta_sa.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::reset_processes();
        const ProcessId game = standin::add_process("gta_sa.exe");
        // The hook runs once the list is taken, so kill_all_gta goes on with an entry that is out
        // of date. In the last case the newcomer has the same identifier and the same name, so
        // neither is enough to tell it from the listed game.
        standin::run_after_process_listing([&] {
            standin::remove_process(game);
            if (c.newcomer)
                standin::add_process(standin::SimulatedProcess{game, c.newcomer});
        });

        EXPECT_TRUE(kill_all_gta()) << "the listed game was seen";
        EXPECT_TRUE(standin::ended_processes().empty());
        EXPECT_EQ(standin::process_exists(game), c.newcomer.has_value());
    }
}

TEST_F(GameProcessesOnStandIn, AListThatCannotBeTakenReachesTheCallerOfKillAllGtaOnly)
{
    standin::add_process("gta_sa.exe");
    const std::error_code denied = std::make_error_code(std::errc::permission_denied);
    standin::fail_process_listing(denied);

    // One failure has three outcomes: false here, unknown from find_running_gta and an exception
    // from kill_all_gta. A caller that must tell "no game" from "no answer" cannot rely on
    // is_gta_running.
    EXPECT_FALSE(is_gta_running());
    EXPECT_EQ(find_running_gta(), GameRunning::unknown) << "a failed list is no proof that no game runs";
    try {
        static_cast<void>(kill_all_gta());
        ADD_FAILURE() << "the failure was absorbed";
    } catch (const ProcessListError& error) {
        // The system's error code has to arrive unchanged inside the exception.
        EXPECT_EQ(error.code(), denied);
    }
    EXPECT_TRUE(standin::ended_processes().empty());
}

TEST_F(GameProcessesOnStandIn, AWalkThatFailsPartWayEndsTheGamesItReachedThenReports)
{
    // The fresh table holds this process first; the walk fails after three entries.
    const ProcessId reached = standin::add_process("gta_sa.exe");
    standin::add_process("explorer.exe");
    const ProcessId beyond = standin::add_process("gta_sa.exe");
    const std::error_code failure = std::make_error_code(std::errc::io_error);
    // This process is entry 1, the first game 2, explorer.exe 3 and the second game 4, so the walk
    // breaks just before the second game.
    standin::fail_process_listing(failure, 3);

    EXPECT_TRUE(is_gta_running()) << "a game met before the failure counts";
    EXPECT_EQ(find_running_gta(), GameRunning::yes);
    try {
        static_cast<void>(kill_all_gta());
        ADD_FAILURE() << "the failure was absorbed";
    } catch (const ProcessListError& error) {
        EXPECT_EQ(error.code(), failure);
    }
    EXPECT_EQ(endedIds(), std::vector<ProcessId>{reached});
    EXPECT_TRUE(standin::process_exists(beyond));

    standin::reset_processes();
    standin::add_process("explorer.exe");
    standin::add_process("gta_sa.exe");
    // Here the two entries are this process and explorer.exe, so the game in third place is not
    // reached.
    standin::fail_process_listing(failure, 2);
    EXPECT_FALSE(is_gta_running()) << "the failure came before any game";
    EXPECT_EQ(find_running_gta(), GameRunning::unknown);
    // An empty error code lifts the failure and leaves the table as it is.
    standin::fail_process_listing({});
    EXPECT_EQ(find_running_gta(), GameRunning::yes) << "healed";
}

TEST_F(GameProcessesOnStandIn, OnlyTheGameNamedProcessesAreOpened)
{
    for (const char* name : {"explorer.exe", "notepad.exe", "samp.exe"})
        standin::add_process(name);
    // A process nobody may open is no obstacle while its name is not the game's.
    standin::add_process(standin::SimulatedProcess{400, "lsass.exe", 0, false, false});
    const ProcessId game = standin::add_process("gta_sa.exe");

    // The counter is a running total, so only the difference belongs to the call under test.
    int callsBefore = serviceCalls();
    EXPECT_TRUE(kill_all_gta());
    EXPECT_EQ(serviceCalls() - callsBefore, 3) << "one listing, one creation time, one end";
    EXPECT_EQ(endedIds(), std::vector<ProcessId>{game});

    standin::add_process("gta_sa.exe");
    standin::add_process("gta_sa.exe");
    callsBefore = serviceCalls();
    EXPECT_TRUE(is_gta_running());
    EXPECT_EQ(serviceCalls() - callsBefore, 1) << "one walk, no process opened";
}

TEST_F(GameProcessesOnStandIn, WithoutTheProcessListFacilityNothingTouchesTheSystem)
{
    // The game is present on purpose: the negative answers below cannot come from an empty table.
    standin::add_process("gta_sa.exe");
    setFacilities(false, true);
    const int callsBefore = serviceCalls();

    EXPECT_FALSE(is_gta_running());
    EXPECT_EQ(find_running_gta(), GameRunning::unknown);
    // A missing facility gives a plain false, whereas a list that fails makes the same function
    // throw.
    EXPECT_FALSE(kill_all_gta());
    EXPECT_FALSE(kill_all_gta(true));
    EXPECT_EQ(serviceCalls(), callsBefore);
    EXPECT_TRUE(standin::ended_processes().empty());
}

} // namespace
} // namespace korvane::integration
