/*
 * Checks that a cell's editor grows to the right until its whole text fits, and that it is never
 * narrower than the cell. The first test calls the delegate directly with a made-up cell
 * rectangle, the second goes through a real table and the editor it opens. Both expect the text's
 * width in the editor's own font plus 20 pixels.
 */
#include "integration/full_text_editor_delegate.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

using korvane::integration::FullTextEditorDelegate;

class FullTextEditorDelegateTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEditorIsAtLeastAsWideAsTheTextInItsOwnFont_data()
    {
        QTest::addColumn<QVariant>("display");
        QTest::addColumn<int>("cellWidth");
        QTest::newRow("narrow text") << QVariant(QStringLiteral("Ana")) << 200;
        QTest::newRow("empty cell") << QVariant(QString()) << 200;
        QTest::newRow("wide text") << QVariant(QStringLiteral("C:/Games/GTA San Andreas/Korvane")) << 40;
        // Not a string: the width has to come from the value's text form, ten digits here, which
        // need more than the 10 pixels of the cell.
        QTest::newRow("a number") << QVariant(1234567890) << 10;
    }

    void theEditorIsAtLeastAsWideAsTheTextInItsOwnFont()
    {
        QFETCH(QVariant, display);
        QFETCH(int, cellWidth);

        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), display, Qt::DisplayRole);
        QLineEdit editor;
        // Larger than the view's font, so that measuring in the wrong font would show.
        QFont font = editor.font();
        font.setPointSize(font.pointSize() * 3);
        editor.setFont(font);
        QStyleOptionViewItem option;
        // The corner is away from 0,0, so a delegate that lost the cell's position would fail the
        // comparison below.
        option.rect = QRect(35, 70, cellWidth, 24);

        const FullTextEditorDelegate delegate;
        delegate.updateEditorGeometry(&editor, option, model.index(0, 0));

        const int needed = QFontMetrics(font).horizontalAdvance(display.toString()) + 20;
        // Only the width may differ from the cell: with 200 pixels and a short text the cell's
        // width stands, with 40 and a long path the text's does.
        QCOMPARE(editor.geometry(), QRect(35, 70, std::max(cellWidth, needed), 24));
    }

    void aTableEditorReachesPastItsNarrowColumn()
    {
        QTableWidget table(1, 2);
        FullTextEditorDelegate delegate;
        // The table does not take ownership of the delegate, which therefore can live on the
        // stack.
        table.setItemDelegate(&delegate);
        // Keeps the header from resizing the column, which has to stay at 30 pixels for the text
        // to overflow it.
        table.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table.setColumnWidth(0, 30);
        table.resize(400, 200);
        const QString nickname = QStringLiteral("Ștefan_cel_Mare_și_Sfânt");
        table.setItem(0, 0, new QTableWidgetItem(nickname));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));

        const QModelIndex cell = table.model()->index(0, 0);
        table.edit(cell);
        // Item views create their editors as children of the viewport, so the editor is looked for
        // there and not in the table itself.
        auto* editor = table.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        const QRect visual = table.visualRect(cell);
        QCOMPARE(editor->geometry().topLeft(), visual.topLeft());
        QCOMPARE(editor->geometry().height(), visual.height());
        // An exact width can be asked for, because the nickname is far wider than 30 pixels and
        // the text decides.
        QCOMPARE(editor->geometry().width(), editor->fontMetrics().horizontalAdvance(nickname) + 20);
        QCOMPARE(editor->text(), nickname);
    }
};

QTEST_MAIN(FullTextEditorDelegateTest)
#include "full_text_editor_delegate_test.moc"
