/*
 * Tests how the account table's rows are filled, how the guard around a rebuild behaves, and how a
 * drop reorders the accounts. The row tests hand a Config of JSON records and a six-column
 * QTableWidget to fill_account_rows and read the cells back. CountingCells supplies columns 3 and
 * 4, so its calls can be counted and made to fail. The drop tests need no table:
 * move_dropped_account works on the list and takes the row count as a number.
 */
#include "ui/accounts/account_reorder.h"
#include "ui/accounts/account_rows.h"

#include "../integration/shown_tooltip.h"

#include "accounts/account_fields.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <stdexcept>

using namespace korvane;
using accounts::AccountRecord;
using accounts::AccountRecordPtr;
using accounts::JsonValue;

namespace {

AccountRecordPtr named(const char* nickname)
{
    // The std::string is needed because two char pointers cannot be added. "A" gives the id "id-A"
    // and the folder "C:/Games/A".
    return std::make_shared<AccountRecord>(JsonValue{{"account_id", std::string("id-") + nickname},
        {"nickname", nickname}, {"folder", std::string("C:/Games/") + nickname}});
}

// Stands in for the selector and status builders; can fail at a given row.
class CountingCells final : public ui::AccountRowCells {
public:
    // Keeps a reference, so the table must outlive this object; the tests declare the table first.
    explicit CountingCells(QTableWidget& table) : m_table(table) {}
    void create_login_method_combo(int row, const AccountRecord&) override
    {
        // Throws before the cell or the count is touched, so a failing row gets no new widget and
        // is not counted.
        if (row == failAt)
            throw std::runtime_error("builder failed");
        // The table takes ownership of the widget and deletes the one it replaces, so filling a
        // row again does not leak.
        m_table.setCellWidget(row, 3, new QWidget);
        ++combos;
    }
    void render_status_cell(int row, const AccountRecord&) override
    {
        // Creates the item once and reuses it on later fills. The shrinking test compares item
        // pointers in this column and would fail with a fresh item per fill.
        if (!m_table.item(row, 4))
            m_table.setItem(row, 4, new QTableWidgetItem);
        m_table.item(row, 4)->setText(QStringLiteral("status"));
        ++statuses;
    }
    // No row has the number -1, so nothing fails until a test sets a row here.
    int failAt = -1;
    int combos = 0;
    int statuses = 0;

private:
    QTableWidget& m_table;
};

QStringList column(const QTableWidget& table, int c)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << (table.item(row, c) ? table.item(row, c)->text() : QStringLiteral("<none>"));
    return texts;
}

// A record without a nickname adds an empty entry instead of being skipped, so positions still
// match the list.
QStringList nicknames(const accounts::AccountList& list)
{
    QStringList names;
    for (const AccountRecordPtr& account : list)
        names << accounts::member_text(*account, accounts::field::NICKNAME).value_or(QString());
    return names;
}

} // namespace

// Lets the outcome travel through the QVariant-based data table of Qt Test. The macro has to stand
// outside any namespace and before addColumn or QFETCH use the type.
Q_DECLARE_METATYPE(ui::AccountDrop::Outcome)

class AccountRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRowShowsItsRecord()
    {
        accounts::Config config;
        config.samp_path = QStringLiteral("D:/GTA");
        config.accounts.push_back(std::make_shared<AccountRecord>(
            JsonValue{{"nickname", "Ana"}, {"folder", "C:/One"}, {"last_connected", "2020-01-02 03:04:05"}}));
        config.accounts.push_back(std::make_shared<AccountRecord>(JsonValue{{"nickname", "Bob"}}));
        // An empty folder counts as given and stays empty; only Bob, who has no folder member,
        // falls back to samp_path.
        config.accounts.push_back(std::make_shared<AccountRecord>(JsonValue{{"nickname", "Cid"}, {"folder", ""}}));
        QTableWidget table(0, 6);
        CountingCells cells(table);
        ui::fill_account_rows(table, config, cells);

        QCOMPARE(column(table, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(table, 1), (QStringList{"Ana", "Bob", "Cid"}));
        QCOMPARE(column(table, 2), (QStringList{"C:/One", "D:/GTA", ""}));
        QCOMPARE(table.item(1, 2)->toolTip(), QStringLiteral("D:/GTA"));
        // The stored "2020-01-02 03:04:05" is shortened to day, month and minutes, while the
        // tooltip keeps the full text. A record without the member reads "Never".
        QCOMPARE(column(table, 5), (QStringList{"02 Jan, 03:04", "Never", "Never"}));
        QCOMPARE(table.item(0, 5)->toolTip(), QStringLiteral("2020-01-02 03:04:05"));
        QCOMPARE(cells.combos, 3);
        QCOMPARE(cells.statuses, 3);
        QCOMPARE(table.item(0, 0)->textAlignment(), int(Qt::AlignCenter));
        QVERIFY(!(table.item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(table.item(0, 5)->flags() & Qt::ItemIsEditable));
        QVERIFY(table.item(0, 1)->flags() & Qt::ItemIsEditable);
        QCOMPARE(table.item(0, 1)->textAlignment(), int(Qt::AlignVCenter | Qt::AlignLeft));
    }

    // Qt treats a tooltip that looks like markup as rich text, so tooltips are compared through
    // tooltip_as_shown, while the plain cell texts are compared directly.
    void theTooltipsShowFoldersAndStoredTextsAsTheyStand()
    {
        using testing::ENTITY_FOLDER;
        using testing::MARKUP_NAME;
        using testing::tooltip_as_shown;
        accounts::Config config;
        config.samp_path = ENTITY_FOLDER;
        const std::string markup = MARKUP_NAME.toStdString();
        config.accounts.push_back(std::make_shared<AccountRecord>(
            JsonValue{{"nickname", markup}, {"folder", "C:/" + markup}, {"last_connected", markup}}));
        config.accounts.push_back(std::make_shared<AccountRecord>(JsonValue{{"nickname", "Bob"}}));
        QTableWidget table(0, 6);
        CountingCells cells(table);
        ui::fill_account_rows(table, config, cells);

        QCOMPARE(tooltip_as_shown(table.item(0, 2)->toolTip()), QStringLiteral("C:/") + MARKUP_NAME);
        QCOMPARE(tooltip_as_shown(table.item(1, 2)->toolTip()), ENTITY_FOLDER);
        // A stored text that is no time stamp is shown as it is, in the cell and its tooltip.
        QCOMPARE(table.item(0, 5)->text(), MARKUP_NAME);
        QCOMPARE(tooltip_as_shown(table.item(0, 5)->toolTip()), MARKUP_NAME);
        QCOMPARE(table.item(0, 1)->text(), MARKUP_NAME);
    }

    // Rows are matched by position, not by account: after A and B are erased, row 0 keeps its
    // items and shows C, and the surplus rows go from the end.
    void aShrinkingListKeepsTheItemsOfTheRowsLeft()
    {
        accounts::Config config;
        for (const char* name : {"A", "B", "C", "D", "E"})
            config.accounts.push_back(named(name));
        QTableWidget table(0, 6);
        CountingCells cells(table);
        ui::fill_account_rows(table, config, cells);
        // Column 3 is left out because it holds a cell widget, not an item, and CountingCells
        // replaces that widget on each fill.
        QList<QTableWidgetItem*> before;
        for (int row = 0; row < 3; ++row)
            for (int c : {0, 1, 2, 4, 5})
                before << table.item(row, c);

        config.accounts.erase(config.accounts.begin(), config.accounts.begin() + 2);
        ui::fill_account_rows(table, config, cells);
        QCOMPARE(table.rowCount(), 3);
        QList<QTableWidgetItem*> after;
        for (int row = 0; row < 3; ++row)
            for (int c : {0, 1, 2, 4, 5})
                after << table.item(row, c);
        QCOMPARE(after, before);
        QCOMPARE(column(table, 1), (QStringList{"C", "D", "E"}));
        QCOMPARE(column(table, 0), (QStringList{"1", "2", "3"}));
    }

    // The first half rebuilds normally, the second with a builder that throws at row 1. The same
    // spies watch both halves.
    void aRebuildIsSilentAndRestoresItsStateEvenWhenABuilderFails()
    {
        accounts::Config config;
        for (const char* name : {"A", "B", "C"})
            config.accounts.push_back(named(name));
        QTableWidget table(0, 6);
        CountingCells cells(table);
        ui::fill_account_rows(table, config, cells);
        table.selectRow(0);
        // One account fewer makes the rebuild remove a row, so the checks for silence cover
        // removal as well as refilling.
        config.accounts.pop_back();
        const QSignalSpy cellChanged(&table, &QTableWidget::cellChanged);
        const QSignalSpy itemChanged(&table, &QTableWidget::itemChanged);
        const QSignalSpy selectionChanged(&table, &QTableWidget::itemSelectionChanged);
        const qsizetype selectionsBefore = selectionChanged.size();

        bool updating = false;
        int resizes = 0;
        {
            // The guard needs a name: a temporary would end with this statement, before the fill.
            // Its destructor clears the flag and runs the resize at the closing brace.
            const ui::TableRebuildGuard guard(table, [&updating](bool on) { updating = on; }, [&resizes] { ++resizes; });
            QVERIFY(updating);
            ui::fill_account_rows(table, config, cells);
        }
        QVERIFY(!updating);
        QCOMPARE(resizes, 1);
        QCOMPARE(cellChanged.size(), 0);
        QCOMPARE(itemChanged.size(), 0);
        QCOMPARE(selectionChanged.size(), selectionsBefore);
        QVERIFY(table.selectionModel()->isRowSelected(0, {}));

        cells.failAt = 1;
        // Gives row 0 a new text, which shows below that it was refilled before row 1 failed.
        config.accounts.front()->set(accounts::field::NICKNAME, "A2");
        try {
            const ui::TableRebuildGuard guard(table, [&updating](bool on) { updating = on; }, [&resizes] { ++resizes; });
            ui::fill_account_rows(table, config, cells);
            QFAIL("the failure passes on to the caller");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!updating);
        QVERIFY(!table.signalsBlocked());
        // The second guard also resized while the exception unwound, which makes 1 + 1 = 2.
        QCOMPARE(resizes, 2);
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("A2")); // rows before the failure keep their content
        table.item(0, 1)->setText(QStringLiteral("typed"));
        // The spy has counted since before the first rebuild, so exactly one signal shows that the
        // failed rebuild was silent too and that signals work again.
        QCOMPARE(cellChanged.size(), 1);
    }

    void aDropMovesTheCurrentAccountToTheTargetRow_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<ui::AccountDrop::Outcome>("outcome");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("order");
        using O = ui::AccountDrop::Outcome;
        const QStringList unchanged{"A", "B", "C", "D"};

        // The target is the position after removal: taking A out leaves B, C, D, and inserting at
        // 2 gives B, C, A, D.
        QTest::newRow("first onto third") << 0 << 2 << O::moved << 2 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("fourth onto second") << 3 << 1 << O::moved << 1 << QStringList{"A", "D", "B", "C"};
        // A target of -1 stands for the space below the rows and becomes the last one, 4 - 1 = 3.
        QTest::newRow("below the last row") << 1 << -1 << O::moved << 3 << QStringList{"A", "C", "D", "B"};
        QTest::newRow("onto itself") << 2 << 2 << O::same_row << 2 << unchanged;
        QTest::newRow("the last row below the rows") << 3 << -1 << O::same_row << 3 << unchanged;
        QTest::newRow("no current row") << -1 << 1 << O::ignored << -1 << unchanged;
        // A source outside the list is ignored, whereas the target 9 further down is limited to
        // the last row, 3.
        QTest::newRow("a current row beyond the list") << 7 << 1 << O::ignored << -1 << unchanged;
        QTest::newRow("a target beyond the list") << 0 << 9 << O::moved << 3 << QStringList{"B", "C", "D", "A"};
    }

    void aDropMovesTheCurrentAccountToTheTargetRow()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(ui::AccountDrop::Outcome, outcome);
        QFETCH(int, row);
        QFETCH(QStringList, order);

        accounts::AccountList list{named("A"), named("B"), named("C"), named("D")};
        const AccountRecordPtr first = list.front();
        const ui::AccountDrop drop = ui::move_dropped_account(list, source, target, 4);
        QCOMPARE(drop.outcome, outcome);
        // An ignored drop has no meaningful row, so the -1 in those data rows is not compared.
        if (outcome != ui::AccountDrop::Outcome::ignored)
            QCOMPARE(drop.row, row);
        QCOMPARE(nicknames(list), order);
        // Compares pointers: a copied record would have the same nickname but fail here.
        QVERIFY(std::find(list.begin(), list.end(), first) != list.end()); // the same records, moved
    }

    // With no rows, a target of -1 has no last row to stand for.
    void aDropOnAnEmptyTableIsIgnored()
    {
        accounts::AccountList list;
        QCOMPARE(ui::move_dropped_account(list, -1, -1, 0).outcome, ui::AccountDrop::Outcome::ignored);
    }
};

QTEST_MAIN(AccountRowsTest)
#include "account_rows_test.moc"
