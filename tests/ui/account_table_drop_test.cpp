#include "ui/accounts/account_rows.h"
#include "ui/accounts/account_table.h"

#include "accounts/account_fields.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace korvane;
using accounts::AccountRecord;
using accounts::JsonValue;

namespace {

// The table with its drop handler in reach, over a list it rebuilds its rows from.
class DropTable final : public ui::AccountTable, public ui::AccountTableHost, public ui::AccountRowCells {
public:
    DropTable() : AccountTable(nullptr)
    {
        for (const char* name : {"A", "B", "C", "D"})
            config.accounts.push_back(std::make_shared<AccountRecord>(
                JsonValue{{"account_id", name}, {"nickname", name}, {"folder", std::string("C:/") + name}}));
        // The host is set and the rows are filled only after the accounts exist. This first
        // refresh already counts as a rebuild, so the test compares differences.
        set_host(this);
        refresh_account_list();
        resize(800, 400);
    }

    // The drop as a drag from this table delivers it at the middle of `row` (below the rows for
    // -1): the view's own drag offers a move only, since the table moves internally, and carries
    // the model's data of the selected rows.
    Qt::DropAction drop_on(int row, bool& accepted)
    {
        // Two pixels above the bottom edge lies below the four rows, as the table is 400 pixels
        // high.
        const QPoint at = row < 0 ? QPoint(10, viewport()->height() - 2) : visualRect(model()->index(row, 1)).center();
        // mimeData hands over ownership, and the event keeps only a pointer, so the data must live
        // until the handler returns.
        const std::unique_ptr<QMimeData> mime(model()->mimeData(selectedIndexes()));
        QDropEvent event(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        // Starts unaccepted, so a later acceptance can come only from the handler.
        event.setAccepted(false);
        dropEvent(&event);
        accepted = event.isAccepted();
        // What the drag then returns to the view that started it, as Qt works it out.
        return accepted ? event.dropAction() : Qt::IgnoreAction;
    }

    accounts::AccountList& accounts() override { return config.accounts; }
    bool save_config() override
    {
        ++saves;
        return true;
    }
    void refresh_account_list() override
    {
        ++rebuilds;
        const ui::TableRebuildGuard guard(*this, [this](bool on) { set_updating_table(on); }, [this] { auto_resize_table(); });
        ui::fill_account_rows(*this, config, *this);
    }
    void create_login_method_combo(int, const AccountRecord&) override {}
    void render_status_cell(int, const AccountRecord&) override {}

    // Reads the items without a null check, which relies on the fill having put an item in column
    // 1 of each row.
    QStringList shown_nicknames() const
    {
        QStringList names;
        for (int row = 0; row < rowCount(); ++row)
            names << item(row, 1)->text();
        return names;
    }

    accounts::Config config;
    int saves = 0;
    int rebuilds = 0;
};

} // namespace

class AccountTableDropTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDropMovesTheCurrentRowsAccountAndReportsNoMove_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("target");
        QTest::addColumn<QStringList>("order");
        // The row expected to be selected after a move; -1 means that no move, save or rebuild is
        // expected.
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("first onto third") << 0 << 2 << QStringList{"B", "C", "A", "D"} << 2 << true;
        QTest::newRow("fourth onto second") << 3 << 1 << QStringList{"A", "D", "B", "C"} << 1 << true;
        QTest::newRow("below the last row") << 1 << -1 << QStringList{"A", "C", "D", "B"} << 3 << true;
        // Dropping a row onto itself is accepted although nothing changes, while a drop without a
        // current row is left unaccepted.
        QTest::newRow("onto itself") << 2 << 2 << QStringList{"A", "B", "C", "D"} << -1 << true;
        QTest::newRow("no current row") << -1 << 1 << QStringList{"A", "B", "C", "D"} << -1 << false;
    }

    void aDropMovesTheCurrentRowsAccountAndReportsNoMove()
    {
        QFETCH(int, current);
        QFETCH(int, target);
        QFETCH(QStringList, order);
        QFETCH(int, selected);
        QFETCH(bool, accepted);

        DropTable table;
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        if (current >= 0) {
            table.selectRow(0); // several rows selected: only the current one moves
            // Select adds to the selection instead of replacing it: with current 3, rows 0 and 3
            // are selected, but only row 3 may move.
            table.selectionModel()->setCurrentIndex(table.model()->index(current, 1),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            QCOMPARE(table.currentRow(), current);
        } else {
            table.setCurrentCell(-1, -1);
        }
        const QSignalSpy edits(&table, &QTableWidget::cellChanged);
        const int rebuildsBefore = table.rebuilds;

        bool wasAccepted = false;
        const Qt::DropAction action = table.drop_on(target, wasAccepted);
        QCOMPARE(wasAccepted, accepted);
        // A move would make the view clear the selected cells.
        QCOMPARE(action, Qt::IgnoreAction);
        QCOMPARE(table.shown_nicknames(), order);
        // The stored order is read apart from the shown one, since either could change without the
        // other.
        QStringList stored;
        for (const auto& account : table.config.accounts)
            stored << accounts::member_text(*account, "nickname").value_or(QString());
        QCOMPARE(stored, order);
        const bool moved = selected >= 0;
        QCOMPARE(table.saves, moved ? 1 : 0);
        QCOMPARE(table.rebuilds - rebuildsBefore, moved ? 1 : 0);
        if (moved) {
            QCOMPARE(table.currentRow(), selected);
            // The rows selected before the drop are reduced to the moved one.
            QCOMPARE(table.selectionModel()->selectedRows().size(), 1);
            // The whole record has to move, not just its nickname: with A dropped onto the third
            // row, row 2 shows "C:/A".
            QCOMPARE(table.item(selected, 2)->text(), QStringLiteral("C:/") + order[selected]);
        }
        QCOMPARE(edits.size(), 0);
    }
};

QTEST_MAIN(AccountTableDropTest)
#include "account_table_drop_test.moc"
