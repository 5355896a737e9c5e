/*
 * Opens the context menu of the account table through a replaced "show" function, so that no test
 * waits for a real click. That function records how the menu looks, can run extra steps while it
 * is open, and returns the entry a test has chosen. The menu then acts either through the fake
 * host or through real AccountCommands, and both report into the event list of the same fake
 * window. The tests compare that list, the stored passwords and the account records.
 */
#include "ui/accounts/account_context_menu.h"

#include "account_test_host.h"
#include "sandbox.h"

#include "integration/core/password_store.h"
#include "ui/accounts/account_commands.h"

#include <QComboBox>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

using korvane::accounts::AccountList;
using korvane::accounts::AccountRecordPtr;
using korvane::accounts::new_account_record;
using korvane::integration::CleoState;
using korvane::testing::AccountsSandbox;
using korvane::testing::FakeAccountWindow;
using korvane::testing::ScriptedDialogs;
using korvane::testing::Shown;
using korvane::ui::AccountCommands;
using korvane::ui::AccountContextMenu;

// Needed for the table column that carries the expected events as a QVariant.
Q_DECLARE_METATYPE(Shown)

namespace {

QString nickname_of(const AccountRecordPtr& record)
{
    return QString::fromStdString(record->text("nickname").value_or(""));
}

// The per-account entries land in the window's event list as "menu" events.
class FakeMenuHost final : public korvane::ui::AccountMenuHost {
public:
    // Keeps references only, so the window and the table must outlive the host.
    FakeMenuHost(FakeAccountWindow& window, QTableWidget& table) : m_window(window), m_table(table) {}

    [[nodiscard]] QTableWidget& account_table() override { return m_table; }
    // The same list that AccountCommands works on, so a deletion made there is visible to the menu
    // as well.
    [[nodiscard]] AccountList& accounts() override { return m_window.configuration.accounts; }
    [[nodiscard]] bool can_connect_account() const override { return canConnect; }
    // The one entry that also gets the row, which is therefore added to the text, as in "Ion row
    // 1".
    void connect_account(const AccountRecordPtr& record, int row) override
    {
        note(QStringLiteral("connect"), nickname_of(record) + QStringLiteral(" row %1").arg(row));
    }
    void set_timer_delay_for_account(const AccountRecordPtr& record) override { note(QStringLiteral("timer delay"), nickname_of(record)); }
    void recalibrate_timer_for_account(const AccountRecordPtr& record) override { note(QStringLiteral("recalibrate"), nickname_of(record)); }
    void show_cleo_status_for_account(const AccountRecordPtr& record) override { note(QStringLiteral("check cleo"), nickname_of(record)); }

    // A test clears this to act as if a login were running.
    bool canConnect = true;

private:
    // The entry goes into the title and the nickname into the text, so an expected event reads
    // {"menu", "recalibrate", "Ion"}.
    void note(const QString& entry, const QString& text) { m_window.events.append({QStringLiteral("menu"), entry, text}); }

    FakeAccountWindow& m_window;
    QTableWidget& m_table;
};

// What the menu looked like when it opened.
struct MenuSeen {
    QStringList entries; // "-" for a separator, "(off)" after a disabled entry
    QString styleSheet;
    QWidget* parent = nullptr;
    QPoint at;
    // Grows with each opening, so 0 proves that no menu was shown.
    int opened = 0;
};

// The members are built in the order they are declared: table before host, both before menu, and
// choice, the two hooks and seen before the function that uses them. Keep that order when adding
// one.
struct Fixture {
    // Rows and records are counted apart, so that a table can have a row with no account behind
    // it.
    explicit Fixture(int rows = 3, int records = 3)
    {
        table.setColumnCount(6);
        table.setRowCount(rows);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        table.setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (int row = 0; row < rows; ++row) {
            // Column 3 gets no item, just a combo box, so a test can also click a cell that holds
            // a widget.
            for (const int column : {0, 1, 2, 4, 5})
                table.setItem(row, column, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
            table.setCellWidget(row, 3, new QComboBox(&table));
        }
        // Four names, so a fixture can have at most four records.
        const char* names[] = {"Ana", "Ion", "Maria", "Dan"};
        for (int index = 0; index < records; ++index)
            window.configuration.accounts.push_back(new_account_record(names[index], "/games/GTA"));
        table.resize(900, 400);
        table.show();
        // Positions are taken from the table's layout and mapped to the screen, so the table is
        // shown first.
        static_cast<void>(QTest::qWaitForWindowExposed(&table));
    }

    // The point is relative to the table's viewport, which is what show_context_menu() takes.
    [[nodiscard]] QPoint centre_of(int row, int column) const
    {
        return table.visualRect(table.model()->index(row, column)).center();
    }

    AccountsSandbox sandbox;
    FakeAccountWindow window;
    QTableWidget table;
    FakeMenuHost host {window, table};
    ScriptedDialogs dialogs;
    AccountCommands commands {window, dialogs};
    // Text of the entry to pick. If no entry has it, the function returns null, as when the user
    // dismisses the menu.
    QString choice;
    // Runs while the menu is open, before the chosen entry takes effect, to change things behind
    // the menu's back.
    std::function<void()> whileOpen;
    // Sees the menu as it opens, before an entry is chosen.
    std::function<void(QMenu&)> inspect;
    MenuSeen seen;
    // Stands in for the blocking call that shows a menu: it notes the look, looks for the chosen
    // entry, runs the hooks and returns the entry or null.
    AccountContextMenu menu {&window.widget, host, commands, [this](QMenu& shown, const QPoint& at) -> QAction* {
                                 ++seen.opened;
                                 seen.styleSheet = shown.styleSheet();
                                 seen.parent = shown.parentWidget();
                                 seen.at = at;
                                 seen.entries.clear();
                                 QAction* picked = nullptr;
                                 for (QAction* action : shown.actions()) {
                                     seen.entries.append(action->isSeparator() ? QStringLiteral("-")
                                             : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
                                     // A disabled entry is returned too, which a real menu would
                                     // not do; the caller must then ignore it.
                                     if (!action->isSeparator() && action->text() == choice)
                                         picked = action;
                                 }
                                 if (inspect)
                                     inspect(shown);
                                 if (whileOpen)
                                     whileOpen();
                                 return picked;
                             }};
};

// The texts as recorded with each entry enabled; a disabled one would end in " (off)".
const QStringList ENTRIES {"🔑 Connect this account", "-", "⏱ Set timer delay…", "⌨ Recalibrate timer with F9",
    "⚡ Check CLEO Korvane", "-", "🔒 Change saved password", "📂 Change GTA folder", "🗑️ Delete account"};

} // namespace

class AccountContextMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No choice is set, so the menu is dismissed and the test sees what opening alone does: it
    // makes the clicked row current and selects it.
    void theMenuListsItsEntriesInOrderWithItsOwnLook()
    {
        Fixture f;
        const QPoint at = f.centre_of(1, 2);
        f.menu.show_context_menu(at);

        QCOMPARE(f.seen.opened, 1);
        QCOMPARE(f.seen.entries, ENTRIES);
        QCOMPARE(f.seen.parent, &f.window.widget);
        // The click comes in viewport coordinates, but the menu must be placed in screen
        // coordinates.
        QCOMPARE(f.seen.at, f.table.viewport()->mapToGlobal(at));
        QCOMPARE(f.seen.styleSheet, AccountContextMenu::style_sheet());
        for (const char* rule : {"QMenu { background-color: #2c313c; color: white; border: 1px solid #61afef; }",
                 "QMenu::item { padding: 8px 20px; background-color: transparent; }",
                 "QMenu::item:selected { background-color: #61afef; color: black; border-radius: 4px; }",
                 "QMenu::separator { height: 1px; background: #444954; margin: 5px 8px; }",
                 "QMenu::item:disabled, QMenu::item:disabled:selected { background-color: transparent; color: #7f848e; }"})
            QVERIFY2(f.seen.styleSheet.contains(QLatin1String(rule)), rule);
        // Dismissed: the clicked row stays the only selected one, and nothing else happens.
        QCOMPARE(f.table.currentRow(), 1);
        QCOMPARE(f.table.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f.table.selectionModel()->selectedRows().first().row(), 1);
        QVERIFY(f.window.events.isEmpty());
    }

    // The entry is chosen although it is disabled, so the empty event list shows that the menu
    // does not act on it. The other entries stay enabled.
    void connectingIsOffWhileALoginRuns()
    {
        Fixture f;
        f.host.canConnect = false;
        f.choice = QStringLiteral("🔑 Connect this account");
        f.menu.show_context_menu(f.centre_of(0, 0));
        QCOMPARE(f.seen.entries.first(), QStringLiteral("🔑 Connect this account (off)"));
        QCOMPARE(f.seen.entries.mid(1), ENTRIES.mid(1));
        QVERIFY(f.window.events.isEmpty());
    }

    // Checks the drawn pixels, since a style rule can be present and still not take effect.
    void aDisabledEntryIsDrawnDimmed()
    {
        Fixture f;
        f.host.canConnect = false;
        QImage shot;
        QRect connectEntry;
        QRect delayEntry;
        f.inspect = [&](QMenu& menu) {
            // popup() returns at once, unlike exec(), so the open menu can be grabbed and hidden
            // again within the hook.
            menu.popup(f.table.mapToGlobal(QPoint(40, 40)));
            // A failure here leaves just the lambda, not the test; the image then stays null and
            // the check after the call ends the test.
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            // This format has no transparency, so the pixels compare equal to the opaque colours
            // below.
            shot = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Index 0 is the connect entry; the timer delay is at 2, because the separator between
            // them counts as an action.
            connectEntry = menu.actionGeometry(menu.actions().at(0));
            delayEntry = menu.actionGeometry(menu.actions().at(2));
            menu.hide();
        };
        f.menu.show_context_menu(f.centre_of(0, 0));
        QVERIFY(!shot.isNull());

        // The pixels of an entry's words, past its emoji, that are fully in a colour.
        const auto count = [&shot](const QRect& entry, const QColor& colour) {
            // The match is exact, so the blended pixels at the edges of the letters do not count.
            int found = 0;
            for (int y = entry.top(); y <= entry.bottom(); ++y) {
                for (int x = entry.left() + 50; x <= entry.right(); ++x)
                    found += shot.pixelColor(x, y) == colour ? 1 : 0;
            }
            return found;
        };
        const QColor white(Qt::white);
        const QColor dimmed(QStringLiteral("#7f848e"));
        // Each colour is looked for in both entries, which rules out a style that dims the whole
        // menu or nothing.
        QVERIFY(count(delayEntry, white) > 0);
        QCOMPARE(count(delayEntry, dimmed), 0);
        QCOMPARE(count(connectEntry, white), 0);
        QVERIFY(count(connectEntry, dimmed) > 0);
    }

    // Tries three points: below the last row, over the combo box in column 3, and on row 2, which
    // has an item but no record. None may open the menu or move the current row.
    void aRequestOffTheAccountsOpensNoMenu()
    {
        Fixture f(3, 2); // the last row has no record behind it
        const QPoint below = f.centre_of(2, 0) + QPoint(0, 300);
        const int current = f.table.currentRow();
        for (const QPoint& at : {below, f.centre_of(0, 3), f.centre_of(2, 1)})
            f.menu.show_context_menu(at);
        QCOMPARE(f.seen.opened, 0);
        QCOMPARE(f.table.currentRow(), current);
    }

    // The entries that go to the host; those handled by AccountCommands have tests of their own
    // below.
    void eachEntryActsOnTheAccountItWasOpenedOn_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QList<Shown>>("expected");
        QTest::newRow("connect") << "🔑 Connect this account" << QList<Shown> {{"menu", "connect", "Ion row 1"}};
        QTest::newRow("timer delay") << "⏱ Set timer delay…" << QList<Shown> {{"menu", "timer delay", "Ion"}};
        QTest::newRow("recalibrate") << "⌨ Recalibrate timer with F9" << QList<Shown> {{"menu", "recalibrate", "Ion"}};
        QTest::newRow("check cleo") << "⚡ Check CLEO Korvane" << QList<Shown> {{"menu", "check cleo", "Ion"}};
    }

    void eachEntryActsOnTheAccountItWasOpenedOn()
    {
        QFETCH(QString, entry);
        QFETCH(QList<Shown>, expected);
        Fixture f;
        f.choice = entry;
        // Row 1 holds "Ion", the second name of the fixture.
        f.menu.show_context_menu(f.centre_of(1, 4));
        QCOMPARE(f.window.events, expected);
    }

    // Row 2 leads to "Maria", so both the question and the stored password must carry her name.
    void changingThePasswordFromTheMenu()
    {
        Fixture f;
        f.choice = QStringLiteral("🔒 Change saved password");
        f.dialogs.newPassword = QStringLiteral("new one");
        f.menu.show_context_menu(f.centre_of(2, 1));
        QCOMPARE(f.dialogs.asked, QStringList {"password:Maria"});
        QVERIFY(korvane::integration::get_password("Maria") == std::optional<std::string>("new one"));
    }

    // Follows the folder entry through to the CLEO offer, for two accounts that get the same
    // folder.
    void changingTheFolderFromTheMenuMakesTheOffer()
    {
        Fixture f;
        const QString picked = QStringLiteral("/games/Fresh GTA");
        f.window.scriptedCleo.set(picked, CleoState::missing_script);
        // One pick for each of the two openings.
        f.window.scriptedPrompts.folders = {picked, picked};
        f.choice = QStringLiteral("📂 Change GTA folder");

        f.menu.show_context_menu(f.centre_of(0, 0));
        QCOMPARE(QString::fromStdString(f.window.configuration.accounts[0]->text("folder").value_or("")), picked);
        QCOMPARE(f.window.kinds(), (QStringList {"pick", "clear", "save", "refresh", "ask", "toast"}));

        // Another account given the same folder is not asked again.
        f.window.events.clear();
        f.menu.show_context_menu(f.centre_of(1, 0));
        QCOMPARE(QString::fromStdString(f.window.configuration.accounts[1]->text("folder").value_or("")), picked);
        // No "ask" this time: the question is remembered for the folder, not for the account.
        QCOMPARE(f.window.kinds(), (QStringList {"pick", "clear", "save", "refresh", "toast"}));
    }

    // The menu must hold on to the record it was opened on, not to its row number. Once "Ana" is
    // gone, "Ion" moves from index 1 to 0, and deleting by the old row would remove "Maria".
    void deletingRemovesTheAccountTheMenuWasOpenedOnWithoutAQuestion()
    {
        Fixture f;
        // The fixture stores no passwords, so one is needed here to see that it goes with the
        // account.
        static_cast<void>(korvane::integration::store_password("Ion", "pw"));
        f.choice = QStringLiteral("🗑️ Delete account");
        // The list changes while the menu is open: the first account goes.
        f.whileOpen = [&f] { f.window.configuration.accounts.erase(f.window.configuration.accounts.begin()); };

        f.menu.show_context_menu(f.centre_of(1, 0));

        QStringList left;
        for (const AccountRecordPtr& record : f.window.configuration.accounts)
            left.append(nickname_of(record));
        // "Ana" was erased by the hook and "Ion" by the menu, which leaves one account.
        QCOMPARE(left, QStringList {"Maria"});
        QVERIFY(!korvane::integration::get_password("Ion"));
        QVERIFY(f.window.of_kind("ask").isEmpty());
        QCOMPARE(f.window.of_kind("log").first().text, QStringLiteral("Account removed. @Ion"));
    }
};

QTEST_MAIN(AccountContextMenuTest)
#include "account_context_menu_test.moc"
