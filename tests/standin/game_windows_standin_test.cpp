/*
 * Drives the game-window and F9 functions against a simulated desktop, where processes, windows
 * and keys are set up by hand and each service counts its calls. The window tests go from a window
 * to its owning process, then to that process's parent and grandparent, and check what is answered
 * when a link is missing or cannot be read. Call counts taken before and after a step show which
 * answers must come without asking the platform. The F9 tests separate a key that is down now from
 * a press remembered since the last poll. State builds up within a test, so the order of steps
 * matters there.
 */
#include "integration/core/f9_key.h"
#include "integration/core/game_processes.h"
#include "integration/core/game_windows.h"
#include "integration/platform/keyboard.h"

#include "standin/desktop_fixture.h"

#include <gtest/gtest.h>

#include <functional>

// Whether the game is in front, whether a window is the game's, minimising it, and F9.

namespace korvane::integration {
namespace {

namespace standin = platform::standin;
using platform::ProcessId;
using platform::WindowHandle;

// A desktop with a launcher, a game it started with one window, and an unrelated program with one
// window. Nothing is in front until a test puts it there.
class GameWindowsOnStandIn : public korvane::testing::StandinDesktop {
protected:
    void SetUp() override
    {
        // The base must run first: it resets the simulated processes and windows, so anything
        // added before it would be lost.
        StandinDesktop::SetUp();
        launcher = standin::add_process("samp.exe");
        // The upper-case spelling counts as the game just as the lower-case "gta_sa.exe" of later
        // tests does.
        game = standin::add_process("GTA_SA.exe", launcher);
        gameWindow = standin::create_window(game);
        browserWindow = standin::create_window(standin::add_process("browser.exe"));
    }

    ProcessId launcher = 0;
    ProcessId game = 0;
    WindowHandle gameWindow = 0;
    WindowHandle browserWindow = 0;
};

TEST_F(GameWindowsOnStandIn, TheGameIsActiveOnlyWhenTheWindowInFrontBelongsToAGameProcess)
{
    struct Case {
        const char* what;
        // A function rather than a handle, so a row's processes and windows come into being when
        // its turn comes and not while the table is built.
        std::function<WindowHandle()> inFront;
        bool active;
    };
    const Case cases[] = {
        {"the game's window", [&] { return gameWindow; }, true},
        {"another window of the game", [&] { return standin::create_window(game); }, true},
        {"another program's window", [&] { return browserWindow; }, false},
        {"nothing", [] { return WindowHandle{0}; }, false},
        {"a window whose owner has exited", [] { return standin::create_window(0x7FF0); }, false},
        {"a window without an owner", [] { return standin::create_window(0); }, false},
        {"a window of a nameless process", [] { return standin::create_window(standin::add_process(std::nullopt)); }, false},
        {"a window of a game that cannot be opened",
            [] {
                // Created at 0 and not openable: the right name alone does not make its window the
                // game's.
                standin::add_process(standin::SimulatedProcess{0x7000, "gta_sa.exe", 0, false, true});
                return standin::create_window(0x7000);
            },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowHandle window = c.inFront();
        // The handle 0 stands for nothing in front, so that row goes through the same checks as
        // the others.
        standin::set_foreground_window(window);
        EXPECT_EQ(is_gta_active(), c.active);
        EXPECT_EQ(is_gta_window(window), c.active);
        const std::optional<GameProcess> owner = game_window_process(window);
        ASSERT_EQ(owner.has_value(), c.active);
        if (owner) {
            // Both rows that expect an owner use windows of the same process, so one set of
            // expected values fits them.
            EXPECT_EQ(owner->id, game);
            EXPECT_EQ(owner->created, standin::process_creation_time(game));
            EXPECT_EQ(owner->parent, launcher);
        }
    }
}

TEST_F(GameWindowsOnStandIn, AGameWhoseParentCannotBeListedIsStillFound)
{
    standin::remove_process(launcher);
    // The identifier is stored with the game, so it outlives the launcher. value_or keeps a
    // missing owner from being read through an empty optional.
    ASSERT_EQ(game_window_process(gameWindow).value_or(GameProcess{}).parent, launcher) << "the parent's identifier stays";
    standin::fail_process_listing(std::make_error_code(std::errc::permission_denied));
    // Name and creation time do not come from the listing, so its failure costs the parent and not
    // the whole answer.
    const std::optional<GameProcess> owner = game_window_process(gameWindow);
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(owner->id, game);
    EXPECT_EQ(owner->parent, 0U);
}

TEST_F(GameWindowsOnStandIn, TheParentsOwnParentIsFoundWhereverTheWalkListsIt)
{
    // Each row makes the parent first, because its identifier goes into the game's own entry.
    struct Case {
        const char* what;
        // The game's parent: listed before the game (a lower identifier than its 0x3FFFFFF0), after
        // it, or not at all.
        std::function<ProcessId()> parent;
        bool listed;
    };
    const Case cases[] = {
        {"listed before the game", [&] { return standin::add_process("launcher.exe", launcher); }, true},
        {"listed after the game",
            [&] {
                standin::SimulatedProcess later{0x7FFF0000, "launcher.exe"};
                later.parentId = launcher;
                standin::add_process(later);
                return later.id;
            },
            true},
        {"exited", [] { return ProcessId{0x7FFE0000}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessId parent = c.parent();
        standin::SimulatedProcess started{0x3FFFFFF0, "gta_sa.exe"};
        started.parentId = parent;
        standin::add_process(started);
        const std::optional<GameProcess> found = game_window_process(standin::create_window(started.id));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->parent, parent);
        // In the exited row the parent is still reported as 0x7FFE0000, but no entry tells who
        // started it, so the grandparent is 0.
        EXPECT_EQ(found->grandparent, c.listed ? launcher : 0U);
        // Every row reuses the identifier 0x3FFFFFF0, so the game has to go before the next one is
        // added.
        standin::remove_process(started.id);
    }
    // The one listing of the window's owner finds both.
    const ProcessId child = standin::add_process("launcher.exe", launcher);
    const WindowHandle window = standin::create_window(standin::add_process("gta_sa.exe", child));
    // Counted after the set-up, so the difference covers the one lookup alone.
    const int callsBefore = standin::process_service_calls();
    EXPECT_EQ(game_window_process(window).value_or(GameProcess{}).grandparent, launcher);
    EXPECT_EQ(standin::process_service_calls() - callsBefore, 3) << "name, creation time and one listing";
    standin::fail_process_listing(std::make_error_code(std::errc::permission_denied), 0);
    EXPECT_EQ(game_window_process(window).value_or(GameProcess{}).grandparent, 0U);
}

TEST_F(GameWindowsOnStandIn, AGameIsStartedByTheLauncherItselfOrByALauncherChildBetweenTheLaunchAndTheGame)
{
    const platform::ProcessCreationTime launched = *standin::process_creation_time(launcher);
    const GameProcess direct = *game_window_process(gameWindow);
    EXPECT_TRUE(started_by(direct, launcher, launched));
    EXPECT_FALSE(started_by(direct, launcher + 4, launched)) << "another launcher";
    // Parent, grandparent and launcher are all 0 here; a bare comparison would call them equal, so
    // 0 must be refused as a launcher.
    EXPECT_FALSE(started_by(GameProcess{game, direct.created, 0, 0}, 0, 0)) << "no launcher is nobody's parent";

    struct Case {
        const char* what;
        standin::SimulatedProcess intermediate;
        bool started;
    };
    // The intermediate process's creation time relative to the launch and to its game.
    const auto child = [&](ProcessId parent, platform::ProcessCreationTime created, bool openable = true) {
        standin::SimulatedProcess process{0x60000000, "launcher.exe", created, openable};
        process.parentId = parent;
        return process;
    };
    // The intermediate's creation time must lie from launched to launched + 100, both ends
    // included: the rows at launched and launched + 100 pass, those at launched - 1 and launched +
    // 101 do not.
    const platform::ProcessCreationTime game_created = launched + 100;
    // The last row differs from the first in openable alone, so an intermediate that cannot be
    // opened is refused even though its parent and time fit.
    const Case cases[] = {
        {"a child of the launcher", child(launcher, launched + 50), true},
        {"created with the launcher", child(launcher, launched), true},
        {"created with the game", child(launcher, game_created), true},
        {"a child of another process", child(launcher + 4, launched + 50), false},
        {"created before the launch", child(launcher, launched - 1), false},
        {"created after the game", child(launcher, game_created + 1), false},
        {"that cannot be opened", child(launcher, launched + 50, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standin::add_process(c.intermediate);
        // Built by hand and never added to the desktop: parent and grandparent are taken from the
        // values given here. For "a child of another process" the grandparent is launcher + 4,
        // which is not the launcher.
        const GameProcess through{0x60000004, game_created, c.intermediate.id, c.intermediate.parentId};
        EXPECT_EQ(started_by(through, launcher, launched), c.started);
        // Frees the identifier 0x60000000, which all rows share.
        standin::remove_process(c.intermediate.id);
    }
}

TEST_F(GameWindowsOnStandIn, ADestroyedGameWindowIsNoGameWindowWhileTheGameRuns)
{
    // Put in front before it is destroyed, so the last check asks about a window that was the
    // expected one a moment ago.
    standin::set_foreground_window(gameWindow);
    ASSERT_TRUE(is_gta_window(gameWindow));
    standin::destroy_window(gameWindow);

    EXPECT_TRUE(is_gta_running());
    EXPECT_FALSE(is_gta_window(gameWindow));
    EXPECT_FALSE(detail::expected_window_is_foreground(gameWindow));
}

TEST_F(GameWindowsOnStandIn, NoWindowIsAnsweredWithoutAnyServiceCall)
{
    const int callsBefore = serviceCalls();
    EXPECT_FALSE(is_gta_window(0));
    EXPECT_FALSE(detail::expected_window_is_foreground(0));
    EXPECT_EQ(serviceCalls(), callsBefore);
}

TEST_F(GameWindowsOnStandIn, TheExpectedWindowMustBeExactlyTheOneInFrontAndNoProcessIsOpened)
{
    // A second window of the same process: a shared owner is not enough, the handles themselves
    // must match.
    const WindowHandle secondGameWindow = standin::create_window(game);
    standin::set_foreground_window(secondGameWindow);
    const int processCallsBefore = standin::process_service_calls();

    EXPECT_FALSE(detail::expected_window_is_foreground(gameWindow));
    EXPECT_TRUE(detail::expected_window_is_foreground(secondGameWindow));
    EXPECT_EQ(standin::process_service_calls(), processCallsBefore);
    // Comes after the count is compared, as this test looks at the owner and may call the process
    // service.
    EXPECT_TRUE(is_gta_active());
}

TEST_F(GameWindowsOnStandIn, MinimisesTheWindowInFrontOnlyWhenItIsTheGames)
{
    // The two cases that must do nothing come first. Recorded calls add up, so the single entry
    // expected at the end also shows that they added none.
    standin::set_foreground_window(browserWindow);
    minimize_gta_window();
    standin::set_foreground_window(0);
    minimize_gta_window();
    EXPECT_TRUE(standin::show_window_calls().empty());

    standin::set_foreground_window(gameWindow);
    minimize_gta_window();
    const std::vector<standin::ShowWindowCall> minimised = {{gameWindow, platform::SHOW_COMMAND_MINIMIZE}};
    EXPECT_EQ(standin::show_window_calls(), minimised);
    EXPECT_TRUE(standin::is_minimized(gameWindow));
}

TEST_F(GameWindowsOnStandIn, EachMissingFacilityMakesTheWindowTestsAnswerFalseUntouched)
{
    standin::set_foreground_window(gameWindow);
    // Held down for the whole test, so a false answer about F9 comes from the missing facility and
    // not from the key.
    standin::press_key(platform::VIRTUAL_KEY_F9);
    struct Case {
        bool processList, windowsInput;
        bool foregroundTest; // needs the input facility only
    };
    // The first row, without a process list, still sees the expected window and F9, yet cannot
    // tell whose window it is and so minimises nothing.
    const Case cases[] = {{false, true, true}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "process list " << c.processList << ", input " << c.windowsInput);
        setFacilities(c.processList, c.windowsInput);
        EXPECT_FALSE(is_gta_active());
        EXPECT_FALSE(is_gta_window(gameWindow));
        EXPECT_EQ(detail::expected_window_is_foreground(gameWindow), c.foregroundTest);
        EXPECT_EQ(is_f9_pressed(), c.windowsInput);
        // Taken after the checks above, which may call services. The count is compared for rows
        // without input, where minimising, polling and discarding must all return before any call.
        const int callsBefore = serviceCalls();
        minimize_gta_window();
        if (!c.windowsInput) {
            EXPECT_FALSE(is_f9_pressed());
            discard_stale_f9_press();
            EXPECT_EQ(serviceCalls(), callsBefore);
        }
        EXPECT_TRUE(standin::show_window_calls().empty());
    }
}

// Needs no process or window: the key functions depend on the keyboard state and the input
// facility.
class F9OnStandIn : public korvane::testing::StandinDesktop {};

TEST_F(F9OnStandIn, AHeldKeyReadsPressedAtEveryPoll)
{
    standin::press_key(platform::VIRTUAL_KEY_F9);
    // Polling uses up the remembered press but not the held state, so the later polls still answer
    // true. After the release neither is left.
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_TRUE(is_f9_pressed()) << poll;
    standin::release_key(platform::VIRTUAL_KEY_F9);
    EXPECT_FALSE(is_f9_pressed());
}

TEST_F(F9OnStandIn, ATapBetweenTwoPollsIsSeenOnceThroughThePressBit)
{
    // Shows that no press is pending, so the one seen below must come from the tap.
    EXPECT_FALSE(is_f9_pressed());
    standin::press_key(platform::VIRTUAL_KEY_F9);
    standin::release_key(platform::VIRTUAL_KEY_F9);
    EXPECT_TRUE(is_f9_pressed());
    // The poll before took the remembered press and the key is up, so one tap cannot count twice.
    EXPECT_FALSE(is_f9_pressed());
}

TEST_F(F9OnStandIn, APressFromBeforeTheCalibrationIsDiscardedButLaterPressesCount)
{
    // Pressed and released long before the calibration began.
    standin::press_key(platform::VIRTUAL_KEY_F9);
    standin::release_key(platform::VIRTUAL_KEY_F9);
    // Takes the remembered press away; without this the next poll would report the old tap.
    discard_stale_f9_press();
    EXPECT_FALSE(is_f9_pressed());

    standin::press_key(platform::VIRTUAL_KEY_F9);
    standin::release_key(platform::VIRTUAL_KEY_F9);
    // This poll also clears the press, so the held key below starts with nothing left over.
    EXPECT_TRUE(is_f9_pressed());

    // Held through the start: the key is down, which still counts.
    standin::press_key(platform::VIRTUAL_KEY_F9);
    // Discards the remembered press but cannot lift the key, so the next poll answers from the
    // held state.
    discard_stale_f9_press();
    EXPECT_TRUE(is_f9_pressed());
}

TEST_F(F9OnStandIn, OtherKeysDoNotCount)
{
    standin::press_key(platform::VIRTUAL_KEY_RETURN);
    // The key right next to F9, held together with Return, so neither a neighbour nor just any key
    // may be taken for it.
    standin::press_key(0x77); // F8
    EXPECT_FALSE(is_f9_pressed());
}

} // namespace
} // namespace korvane::integration
