// The launch button: text and style by the selection, the queue it builds, the cancel path with
// its 250 ms finish, and the handler's decision around processEvents. The real login sequence runs
// on virtual time behind it.

#include "app/launch_button.h"
#include "app/window_login_host.h"
#include "login/virtual_scheduler.h"

#include "accounts/cleo_folder_statuses.h"
#include "integration/platform/standin/credentials_control.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace korvane;
using namespace std::chrono_literals;

namespace {

// The hook returns this string, so a styleSheet() equal to it shows that the button asked the hook
// for its look, and one equal to green_style() shows that it did not.
const QString HIGHLIGHTED = QStringLiteral("QPushButton { background: highlighted; }");

// The real host, sequence and button on hand-made widgets and a clock that moves only when a test
// advances it. Members go in reverse order of declaration, so button, sequence and host are gone
// before the clock, the models and the widgets they were built with. The hooks capture `this`, so
// a Bench has to stay at its address.
struct Bench {
    QWidget window;
    // The window is the parent of the three widgets and deletes them. The five rows are only a
    // start: the constructor sets the row count to the number of accounts.
    QTableWidget* table = new QTableWidget(5, 2, &window);
    QPushButton* launch = new QPushButton(QStringLiteral("\U0001F680 Launch all"), &window);
    QPushButton* closeAll = new QPushButton(&window);
    accounts::Config config;
    accounts::CleoFolderStatuses cleo;
    // Takes config and cleo by name, so it has to be declared after both: members are initialised
    // in the order of declaration.
    accounts::AccountStatusModel statuses{config, cleo};
    testing::VirtualScheduler clock;
    std::unique_ptr<app::WindowLoginHost> host;
    std::unique_ptr<login::LoginSequence> sequence;
    std::unique_ptr<app::LaunchButton> button;
    QStringList logs;
    QStringList toasts;
    // Runs inside the button's refresh hook, which lets a test change the state in the middle of
    // launch_handler(). It may stay empty, and the hook checks for that because calling an empty
    // std::function throws.
    std::function<void()> during_refresh;
    bool shutting_down = false;

    explicit Bench(int accounts)
    {
        platform::standin::reset_credentials();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setRowCount(accounts);
        // Row i of the table stands for config.accounts[i], with "id0" and "Nick0" for the first.
        // The rows get no items, since selecting needs only the model's indexes.
        for (int i = 0; i < accounts; ++i) {
            config.accounts.push_back(std::make_shared<accounts::AccountRecord>(accounts::JsonValue{
                {"account_id", "id" + std::to_string(i)}, {"nickname", "Nick" + std::to_string(i)}, {"folder", ""}}));
        }
        app::WindowLoginHost::Window hooks;
        hooks.widget = &window;
        // The return type is spelled out because a lambda without it would deduce a copy of the
        // config instead of a reference to the bench's own.
        hooks.config = [this]() -> accounts::Config& { return config; };
        hooks.shutting_down = [this] { return shutting_down; };
        // Level and message are joined with a space, so the tests look for entries such as
        // "warning Login sequence cancelled by user."
        hooks.add_log = [this](const QString& message, const QString& level, const QString&, bool) {
            logs << level + QLatin1Char(' ') + message;
        };
        hooks.save_config = [] {};
        hooks.refresh_account_list = [] {};
        hooks.server_host = QStringLiteral("127.0.0.1");
        hooks.server_port = 7777;
        host = std::make_unique<app::WindowLoginHost>(hooks, statuses, *closeAll);
        sequence = std::make_unique<login::LoginSequence>(*host, clock);
        button = std::make_unique<app::LaunchButton>(*launch, *table, *sequence, app::LaunchButton::Hooks{
            [] { return HIGHLIGHTED; },
            [this] {
                if (during_refresh)
                    during_refresh();
            },
            [this] { return shutting_down; }, [this]() -> const accounts::AccountList& { return config.accounts; },
            [this](const QString& title, const QString& text, int) { toasts << title + QStringLiteral(": ") + text; }});
        // Host and button need each other: the button is built on the sequence and the sequence on
        // the host. The host therefore learns of the button last.
        host->set_launch_button(*button);
    }

    // Replaces the selection and then updates the button by hand, as the bench connects no
    // selection signal. The Rows flag widens the index in column 0 to its whole row.
    void select(std::initializer_list<int> rows)
    {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        button->update_launch_button_state();
    }
};

} // namespace

class LaunchButtonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only a selection of exactly one row is green. The "two" case picks rows 4 and 1, so the
    // number in the text is the count of rows and not a row number.
    void textAndStyleFollowTheSelection_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("green");
        QTest::newRow("none") << QList<int>{} << QStringLiteral("\U0001F680 Launch all") << false;
        QTest::newRow("one") << QList<int>{2} << QStringLiteral("\U0001F511 Connect") << true;
        QTest::newRow("two") << QList<int>{4, 1} << QStringLiteral("\U0001F680 Launch selected (2)") << false;
        QTest::newRow("three") << QList<int>{0, 1, 2} << QStringLiteral("\U0001F680 Launch selected (3)") << false;
    }
    void textAndStyleFollowTheSelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        QFETCH(bool, green);
        Bench bench(5);
        bench.table->clearSelection();
        for (const int row : rows)
            bench.table->selectionModel()->select(
                bench.table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        bench.button->update_launch_button_state();
        QCOMPARE(bench.launch->text(), text);
        QCOMPARE(bench.launch->styleSheet(), green ? app::LaunchButton::green_style() : HIGHLIGHTED);
    }

    // Row 4 is selected before row 1, yet the queue must hold 1 and then 4: the order comes from
    // the table, not from the clicks. Each entry keeps its row as original_index and shares the
    // record in the config, which the pointer comparison checks.
    void clickQueuesSelectedRowsInAscendingOrder()
    {
        Bench bench(5);
        bench.select({4, 1});
        bench.button->launch_handler();
        const login::LaunchQueue& queue = bench.sequence->queue();
        QCOMPARE(queue.size(), std::size_t{2});
        QCOMPARE(queue[0].original_index, 1);
        QCOMPARE(queue[1].original_index, 4);
        QVERIFY(queue[0].account == bench.config.accounts[1]);
        QCOMPARE(bench.launch->text(), QStringLiteral("Cancel process"));
    }

    // With nothing selected the first click launches the whole list. The selection made afterwards
    // may change the style to green, but the text has to go on naming what a click would do now.
    void selectionDuringARunRestylesButKeepsTheCancelText()
    {
        Bench bench(3);
        bench.button->launch_handler();
        QVERIFY(bench.sequence->is_running());
        bench.select({1});
        QCOMPARE(bench.launch->text(), QStringLiteral("Cancel process"));
        QCOMPARE(bench.launch->styleSheet(), app::LaunchButton::green_style());
    }

    void clickWhileRunningCancelsAndFinishesAfter250Ms()
    {
        Bench bench(3);
        bench.button->launch_handler();
        // Selected during the run so that the later check for an empty selection proves that the
        // finish clears it.
        bench.select({0, 2});
        bench.button->launch_handler();
        QCOMPARE(bench.launch->text(), QStringLiteral("Cancelling..."));
        QVERIFY(!bench.launch->isEnabled());
        QVERIFY(bench.logs.contains(QStringLiteral("warning Login sequence cancelled by user.")));
        // Up to here no virtual time has passed since the cancel, so the disabled "Cancelling..."
        // state could be checked before the finish resets the button.
        bench.clock.advance(250ms);
        QVERIFY(!bench.sequence->is_running());
        QCOMPARE(bench.launch->text(), QStringLiteral("\U0001F680 Launch all"));
        QVERIFY(bench.launch->isEnabled());
        QVERIFY(bench.table->selectionModel()->selectedRows().isEmpty());
        // The dash keeps the warning about the user's cancel out of the filter, so the count shows
        // that the finish was logged once.
        QCOMPARE(bench.logs.filter(QStringLiteral("Login sequence cancelled \u2014")).size(), 1);
    }

    void emptyListShowsInfoAndLeavesTheButton()
    {
        Bench bench(0);
        bench.button->launch_handler();
        QCOMPARE(bench.toasts, QStringList{QStringLiteral("Info: There are no accounts to launch.")});
        QCOMPARE(bench.launch->text(), QStringLiteral("\U0001F680 Launch all"));
        QVERIFY(!bench.sequence->is_running());
    }

    // A click on "Cancel process" while the sequence ends during the handler's processEvents must
    // not start a new run; a close at that moment must not start one either.
    void stateChangedDuringProcessEventsStopsTheHandler()
    {
        Bench bench(2);
        bench.button->launch_handler();
        QVERIFY(bench.sequence->is_running());
        // The click arrives while the sequence runs, and the hook then lets it run to its end.
        // When the handler goes on there is nothing left to cancel, and the count of start entries
        // must stay at 1.
        bench.during_refresh = [&bench] { bench.clock.run_until_idle(); };
        bench.button->launch_handler();
        QVERIFY(!bench.sequence->is_running());
        QCOMPARE(bench.logs.filter(QStringLiteral("Starting login sequence")).size(), 1);
        QVERIFY(!bench.logs.contains(QStringLiteral("warning Login sequence cancelled by user.")));

        // The sequence is idle now, so this click would start a second run if the handler did not
        // look at shutting_down again after the hook.
        bench.during_refresh = [&bench] { bench.shutting_down = true; };
        bench.button->launch_handler();
        QCOMPARE(bench.logs.filter(QStringLiteral("Starting login sequence")).size(), 1);
    }

    void closeAllFlashesTheButtonRedAndRestoresIt()
    {
        Bench bench(1);
        // The sheet is not empty, so putting the old one back can be told from merely clearing the
        // red.
        bench.closeAll->setStyleSheet(QStringLiteral("QPushButton { color: blue; }"));
        bench.host->begin_close_button_flash();
        QVERIFY(!bench.closeAll->isEnabled());
        QCOMPARE(bench.closeAll->styleSheet(), app::WindowLoginHost::flash_style());
        bench.host->end_close_button_flash();
        QVERIFY(bench.closeAll->isEnabled());
        QCOMPARE(bench.closeAll->styleSheet(), QStringLiteral("QPushButton { color: blue; }"));
    }
};

QTEST_MAIN(LaunchButtonTest)
#include "launch_button_test.moc"
