#include "accounts/login_method_combo.h"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QtTest>

using korvane::accounts::LoginMethodCombo;

namespace {

const QStringList ITEMS{QStringLiteral("Auto \u00B7 Timer \u00B7 15s"), QStringLiteral("CLEO"),
    QStringLiteral("Timer \u00B7 15s")};

// The selector's rules of the main window's table sheet, and others that change fonts.
const QString WINDOW_RULE = QStringLiteral("QTableWidget { font-size: 14px; }\n"
                                           "QComboBox { padding: 4px 8px; font-weight: 600; }\n");
const QString LARGER_RULE = QStringLiteral("QComboBox { font-size: 20px; font-style: italic; }\n");

template <typename Combo>
QComboBox* place(QTableWidget& table, int row, QWidget* parent)
{
    auto* combo = new Combo(parent);
    combo->addItems(ITEMS);
    table.setCellWidget(row, 0, combo);
    return combo;
}

// The fonts of the opened popup: its frame's and its list's.
QList<QFont> popup_fonts(QComboBox& combo)
{
    combo.showPopup();
    const QList<QFont> fonts{combo.view()->parentWidget()->font(), combo.view()->font()};
    combo.hidePopup();
    return fonts;
}

} // namespace

// The selector puts its popup list off; measured and opened it must be a plain QComboBox in the
// same cell, whatever the table's style sheet does to fonts, before and after a theme change.
class LoginMethodComboTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void measuresAndOpensLikeAPlainComboBox_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("laterSheet");

        QTest::newRow("no sheet") << QString() << QString();
        QTest::newRow("the window's rules") << WINDOW_RULE << WINDOW_RULE;
        QTest::newRow("a theme change after the build") << WINDOW_RULE << LARGER_RULE;
        QTest::newRow("a sheet arriving after the build") << QString() << LARGER_RULE;
    }

    void measuresAndOpensLikeAPlainComboBox()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, laterSheet);

        QTableWidget table(2, 1);
        table.setStyleSheet(sheet);
        QComboBox* selector = place<LoginMethodCombo>(table, 0, table.viewport());
        // The table's own way: made on the table and moved to its viewport.
        QComboBox* plain = place<QComboBox>(table, 1, &table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));

        QCOMPARE(selector->font(), plain->font());
        QCOMPARE(selector->sizeHint(), plain->sizeHint());
        QCOMPARE(popup_fonts(*selector), popup_fonts(*plain));

        table.setStyleSheet(laterSheet);
        QCOMPARE(selector->font(), plain->font());
        QCOMPARE(selector->sizeHint(), plain->sizeHint());
        QCOMPARE(popup_fonts(*selector), popup_fonts(*plain));
    }

    void aThemeChangeBeforeTheFirstOpeningReachesTheList()
    {
        QTableWidget table(2, 1);
        table.setStyleSheet(WINDOW_RULE);
        QComboBox* selector = place<LoginMethodCombo>(table, 0, table.viewport());
        QComboBox* plain = place<QComboBox>(table, 1, &table);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.setStyleSheet(LARGER_RULE);
        table.setStyleSheet(WINDOW_RULE);

        QCOMPARE(popup_fonts(*selector), popup_fonts(*plain));
        QCOMPARE(selector->font().weight(), QFont::DemiBold);
    }
};

QTEST_MAIN(LoginMethodComboTest)
#include "login_method_combo_test.moc"
