/*
 * Tests the column widths of AccountTable: the resize modes, a direct auto_resize_table, and the
 * deferred resize that item changes schedule. The nickname column serves as the gauge: a test
 * drags it to another width, and its return to 185 shows that a resize has run. A deferred resize
 * stays pending until processEvents lets it run, and set_updating_table decides whether it then
 * changes any width.
 */
#include "ui/accounts/account_table.h"

#include <QtTest>

using korvane::ui::AccountTable;

namespace {

// Counts the resizes a table carries out, by watching the nickname column come back to 185 px.
void drag_nickname_column(AccountTable& table, int width)
{
    // Takes effect because this column is Interactive; Qt itself sets the widths of columns that
    // stretch or follow their contents.
    table.horizontalHeader()->resizeSection(AccountTable::NICKNAME, width);
}

} // namespace

class AccountTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theColumnsHaveTheirResizeModes()
    {
        // Declared before the table so that it is destroyed after it; otherwise the parent would
        // try to delete a child living on the stack.
        QWidget window;
        const AccountTable table(&window);
        const QHeaderView* header = table.horizontalHeader();
        const QHeaderView::ResizeMode modes[] = {QHeaderView::ResizeToContents, QHeaderView::Interactive,
            QHeaderView::Stretch, QHeaderView::ResizeToContents, QHeaderView::ResizeToContents,
            QHeaderView::ResizeToContents};
        for (int column = 0; column < 6; ++column)
            QCOMPARE(header->sectionResizeMode(column), modes[column]);
        // A stretched last column would take the space meant for the folder column.
        QVERIFY(!header->stretchLastSection());
        QCOMPARE(header->defaultAlignment(), Qt::AlignCenter);
    }

    void aResizeRestoresTheNicknameWidthAndTheFolderFillsTheRest()
    {
        QWidget window;
        // The window owns the table and deletes it, so the test must not.
        auto* table = new AccountTable(&window);
        window.resize(1100, 500);
        table->setGeometry(0, 0, 1100, 500);
        table->setRowCount(1);
        // Far wider than the window allows, so a folder column sized by its contents would show up
        // in the sum below.
        table->setItem(0, AccountTable::FOLDER, new QTableWidgetItem(QString(300, QLatin1Char('x'))));
        table->setItem(0, AccountTable::STATUS, new QTableWidgetItem(QStringLiteral("✓ Connected")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        drag_nickname_column(*table, 320);
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 320);
        table->auto_resize_table();
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 185);

        // The header's viewport is measured instead of the table's 1100 pixels, because the frame
        // and the row header take a share of those.
        const QHeaderView* header = table->horizontalHeader();
        int others = 0;
        for (int column : {0, 1, 3, 4, 5})
            others += table->columnWidth(column);
        // The long folder does not widen its column: it takes what the others leave.
        QCOMPARE(table->columnWidth(AccountTable::FOLDER), header->viewport()->width() - others);
        // Sized by their contents, whatever width was asked for: they grow and shrink with them.
        const int statusWidth = table->columnWidth(AccountTable::STATUS);
        table->item(0, AccountTable::STATUS)->setText(QStringLiteral("✕ ") + QString(80, QLatin1Char('w')));
        QCoreApplication::processEvents();
        table->auto_resize_table();
        // Must exceed both the earlier width and 155, so neither an unchanged nor a fixed width of
        // 155 passes.
        QVERIFY(table->columnWidth(AccountTable::STATUS) > qMax(statusWidth, 155));
        QVERIFY(table->columnWidth(AccountTable::NUMBER) != 44);
    }

    void aBurstOfChangesGivesOneResizeInTheNextPass()
    {
        QWidget window;
        auto* table = new AccountTable(&window);
        table->setRowCount(1);
        table->auto_resize_table();
        for (int column = 0; column < 6; ++column)
            table->setItem(0, column, new QTableWidgetItem(QStringLiteral("a")));
        // Lets the resize scheduled by the new items finish, so the burst below starts with none
        // pending.
        QTRY_VERIFY(!table->deferred_resize_scheduled());

        drag_nickname_column(*table, 300);
        // The first change schedules the resize; the two after it fall into the same wait.
        table->item(0, 1)->setText(QStringLiteral("b"));
        QVERIFY(table->deferred_resize_scheduled());
        table->item(0, 2)->setText(QStringLiteral("c"));
        table->item(0, 3)->setText(QStringLiteral("d"));
        // Nothing happens until the event loop runs again.
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 300);
        QCoreApplication::processEvents();
        QVERIFY(!table->deferred_resize_scheduled());
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 185);

        // A change after the callback schedules a resize of its own.
        drag_nickname_column(*table, 260);
        // Shows that the flag is usable again: if it stayed set, later changes could no longer be
        // told from a pending resize.
        table->item(0, 1)->setText(QStringLiteral("e"));
        QVERIFY(table->deferred_resize_scheduled());
        QCoreApplication::processEvents();
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 185);
    }

    void aPendingResizeDuringARebuildOnlyClearsItsFlag()
    {
        QWidget window;
        auto* table = new AccountTable(&window);
        table->setRowCount(1);
        table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("a")));
        // Runs the resize caused by setItem now, so that it cannot undo the drag to 300.
        QCoreApplication::processEvents();
        drag_nickname_column(*table, 300);
        table->item(0, 1)->setText(QStringLiteral("b"));
        // Set after the change, so the resize is already scheduled when the rebuild begins and its
        // callback arrives in the middle of it.
        table->set_updating_table(true);
        QCoreApplication::processEvents();
        QVERIFY(!table->deferred_resize_scheduled());
        // Still 300: the callback has run, as the cleared flag shows, but left the widths alone.
        QCOMPARE(table->columnWidth(AccountTable::NICKNAME), 300);
        table->set_updating_table(false);
    }
};

QTEST_MAIN(AccountTableTest)
#include "account_table_test.moc"
