/*
 * Drives a real row drag in the accounts table through the X pointer and checks that the account
 * moves while its cells stay as they were. The look of each row is taken before the drag, keyed by
 * nickname, and compared with the row that shows the nickname afterwards. The pointer moves come
 * from a timer, because a started drag runs its own event loop and does not give control back
 * until the drop. The order is read back from the settings file, so the save is covered too.
 */
#include "../accounts/gta_folders.h"
#include "../accounts/sandbox.h"
#include "x11_pointer.h"

#include "accounts/account_fields.h"
#include "app/account_table_controller.h"
#include "app/samp_launcher.h"
#include "ui/accounts/account_table.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using korvane::accounts::AccountRecord;
using korvane::accounts::JsonValue;
using korvane::app::SampLauncher;
using korvane::testing::AccountsSandbox;
using korvane::testing::GtaFolderKind;
using korvane::testing::GtaFolders;
using korvane::testing::MessageBoxWatcher;
using korvane::testing::X11Pointer;
using korvane::ui::AccountTable;

namespace {

// Everything a row shows of its account but its number.
struct RowLook {
    QStringList texts;
    // Filled for columns with an item only: the login method column adds to texts alone, so this
    // list and alignments are shorter than texts.
    QStringList tooltips;
    QList<int> alignments;
    QColor statusColour;

    friend bool operator==(const RowLook&, const RowLook&) = default;
};

// How QCOMPARE prints a row.
char* toString(const RowLook& look)
{
    QStringList parts;
    parts << look.texts.join(QLatin1Char('|')) << look.tooltips.join(QLatin1Char('|'));
    for (const int alignment : look.alignments)
        parts << QString::number(alignment, 16);
    parts << look.statusColour.name();
    // The caller frees this buffer, as QCOMPARE does with the result of a toString it finds by the
    // argument's type.
    return QTest::toString(parts.join(QStringLiteral(" / ")));
}

RowLook look_of(const QTableWidget& table, int row)
{
    RowLook look;
    for (int column = 0; column < AccountTable::COLUMN_COUNT; ++column) {
        if (column == AccountTable::LOGIN_METHOD) {
            // This column holds a widget, not an item; the placeholder makes a selector lost in
            // the move show up as a difference.
            const auto* combo = qobject_cast<const QComboBox*>(table.cellWidget(row, column));
            look.texts << (combo ? combo->currentText() : QStringLiteral("<no selector>"));
            continue;
        }
        const QTableWidgetItem* item = table.item(row, column);
        if (!item) {
            look.texts << QStringLiteral("<no item>");
            continue;
        }
        // The number belongs to the position, not the account, so it is blanked here and numbers()
        // covers it apart.
        look.texts << (column == AccountTable::NUMBER ? QString() : item->text());
        look.tooltips << item->toolTip();
        look.alignments << item->textAlignment();
    }
    if (const QTableWidgetItem* status = table.item(row, AccountTable::STATUS))
        look.statusColour = status->foreground().color();
    return look;
}

QStringList numbers(const QTableWidget& table)
{
    QStringList shown;
    for (int row = 0; row < table.rowCount(); ++row)
        shown << (table.item(row, AccountTable::NUMBER) ? table.item(row, AccountTable::NUMBER)->text() : QString());
    return shown;
}

QStringList stored_nicknames(const AccountsSandbox& sandbox)
{
    const QSettings stored(sandbox.settingsFile(), QSettings::IniFormat);
    QStringList names;
    for (const QJsonValue& account :
        QJsonDocument::fromJson(stored.value(QStringLiteral("accounts_json")).toString().toUtf8()).array())
        names << account.toObject().value(QStringLiteral("nickname")).toString();
    return names;
}

// Runs one step per tick from the event loop, so that the steps go on inside the nested loop a
// started drag runs.
class PointerScript {
public:
    explicit PointerScript(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(25);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            // The index moves on before the step runs, so a timeout delivered while a step is
            // still running takes the next step, not the same one again.
            if (m_next < m_steps.size())
                m_steps[m_next++]();
            if (m_next == m_steps.size())
                m_timer.stop();
        });
        m_timer.start();
    }
    // True once the last step has been taken; the window may still have its events to handle.
    [[nodiscard]] bool finished() const { return m_next == m_steps.size(); }

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

} // namespace

class TableDragTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRowDraggedWithTheMouseMovesItsAccountAndKeepsEveryCell()
    {
        X11Pointer pointer;
        if (!pointer.connected())
            QSKIP("no X display with XTEST");
        const AccountsSandbox sandbox;
        const GtaFolders folders;
        SampLauncher window;
        const char* names[] = {"Ana", "Bob", "Cid", "Dan"};
        for (int index = 0; index < 4; ++index) {
            const std::string name = names[index];
            window.config().accounts.push_back(std::make_shared<AccountRecord>(JsonValue{{"account_id", "id-" + name},
                {"nickname", name}, {"folder", folders.make(name, GtaFolderKind::MissingRequirements).toStdString()},
                {"login_method", index == 1 ? "timer" : "auto"}, {"delay", 20 + index},
                {"last_connected", "2024-05-0" + std::to_string(index + 1) + " 10:11:12"}}));
        }
        // The dragged account carries a status of its own, with a detail in its tooltip.
        window.account_rows().statuses().set_account_status(window.config().accounts[0].get(), QStringLiteral("failed"),
            std::nullopt, QStringLiteral("Launch failed: ") + folders.path("Ana"));
        window.save_config();
        window.refresh_account_list();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        AccountTable& table = *window.account_table();
        // Keyed by nickname since rows change places; this needs the nicknames to be unique.
        QHash<QString, RowLook> before;
        for (int row = 0; row < table.rowCount(); ++row)
            before.insert(table.item(row, AccountTable::NICKNAME)->text(), look_of(table, row));
        const MessageBoxWatcher boxes;
        const QSignalSpy edits(&table, &QTableWidget::cellChanged);

        // Ana's nickname cell onto Cid's, in small steps as a hand moves.
        const auto centre = [&table](int row) {
            return table.viewport()->mapToGlobal(table.visualRect(table.model()->index(row, AccountTable::NICKNAME)).center());
        };
        const QPoint from = centre(0);
        const QPoint to = centre(2);
        std::vector<std::function<void()>> steps{[&] { pointer.move_to(from.x(), from.y()); }, [&] { pointer.press_left(); }};
        // Each step copies y, as the loop has ended by the time it runs. From 100 to 160 this
        // gives 103, 107 and so on up to 159, 15 moves.
        for (int y = from.y() + 3; y < to.y(); y += 4)
            steps.emplace_back([&pointer, x = from.x(), y] { pointer.move_to(x, y); });
        // The x shifts by a pixel per move, so that each is a real motion over the target row for
        // the drag to see before the release.
        for (int settle = 0; settle < 3; ++settle)
            steps.emplace_back([&pointer, to, settle] { pointer.move_to(to.x() + settle, to.y()); });
        steps.emplace_back([&] { pointer.release_left(); });
        // Declared after what its steps refer to, so it is destroyed first, timer included, even
        // when a check below returns early.
        const PointerScript script(std::move(steps));
        QTRY_VERIFY_WITH_TIMEOUT(script.finished(), 10000);
        // The release has been sent, but the drop and the save still have to pass through the
        // event loop.
        QTest::qWait(300);

        // Ana leaves row 0 and ends at row 2, where Cid was; Bob and Cid move up by one.
        const QStringList order{"Bob", "Cid", "Ana", "Dan"};
        QCOMPARE(stored_nicknames(sandbox), order);
        QCOMPARE(numbers(table), (QStringList{"1", "2", "3", "4"}));
        for (int row = 0; row < table.rowCount(); ++row) {
            QCOMPARE(table.item(row, AccountTable::NICKNAME)->text(), order[row]);
            QCOMPARE(look_of(table, row), before.value(order[row]));
        }
        QCOMPARE(table.currentRow(), 2);
        // cellChanged is also the signal of a user's edit, so a move must not send it.
        QCOMPARE(edits.size(), 0);
        QCOMPARE(boxes.shown().size(), 0);
    }
};

QTEST_MAIN(TableDragTest)
#include "table_drag_test.moc"
