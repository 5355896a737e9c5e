/*
 * Builds login method selectors in a one-row table and checks what they show, when a change
 * reaches the handler and how a selection is put back. Each test makes an AccountRecord from JSON,
 * hands it with a readiness status to create_login_method_combo and works on the returned
 * selector. The handlers passed in just count or record their calls. Changes arrive through the
 * event loop, so the tests run processEvents before they read those counts.
 */
#include "accounts/login_method_selector.h"

#include "gta_folders.h"

#include <QTableWidget>
#include <QtTest>

using namespace korvane::accounts;
using korvane::integration::CleoStatus;

namespace {

// Sets the one field the rows vary and leaves the rest at their defaults. With true the Auto entry
// reads "Auto · CLEO", with false it names the timer and its delay.
CleoStatus readiness(bool runtime_ready)
{
    CleoStatus status;
    status.runtime_ready = runtime_ready;
    return status;
}

} // namespace

class LoginMethodSelectorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsAndTooltipTellTheMethodAndTheTimer_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("delay"); // JSON
        QTest::addColumn<bool>("runtimeReady");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("tooltip");

        QTest::newRow("timer, 15 s, not ready")
            << "timer" << "15" << false
            << QStringList{QStringLiteral("Auto \u00B7 Timer \u00B7 15s"), "CLEO", QStringLiteral("Timer \u00B7 15s")} << 2
            << "Timer login is selected. Saved delay: 15 seconds.";
        // A delay that is text instead of a number means no calibration yet: the entries shorten
        // it to "Press F9" and the tooltip says "not calibrated".
        QTest::newRow("timer, not calibrated")
            << "timer" << R"("Press F9 on dialog login")" << false
            << QStringList{QStringLiteral("Auto \u00B7 Timer \u00B7 Press F9"), "CLEO",
                   QStringLiteral("Timer \u00B7 Press F9")}
            << 2 << "Timer login is selected. Saved delay: not calibrated.";
        QTest::newRow("auto, ready")
            << "auto" << "15" << true
            << QStringList{QStringLiteral("Auto \u00B7 CLEO"), "CLEO", QStringLiteral("Timer \u00B7 15s")} << 0
            << "Auto selects the best available method. Currently: CLEO Korvane.";
        QTest::newRow("auto, not ready, 15 s")
            << "auto" << "15" << false
            << QStringList{QStringLiteral("Auto \u00B7 Timer \u00B7 15s"), "CLEO", QStringLiteral("Timer \u00B7 15s")} << 0
            << "Auto selects the best available method. Currently: Timer (15 seconds).";
        QTest::newRow("cleo, not ready")
            << "cleo" << "15" << false
            << QStringList{QStringLiteral("Auto \u00B7 Timer \u00B7 15s"), "CLEO", QStringLiteral("Timer \u00B7 15s")} << 1
            << "CLEO Korvane is selected for this account.";
        // Two rules in one row: the method is matched whatever its case, so "CLEO" selects index
        // 1, and a saved delay of 90 is shown as 60s.
        QTest::newRow("cleo in upper case, ready")
            << "CLEO" << "90" << true
            << QStringList{QStringLiteral("Auto \u00B7 CLEO"), "CLEO", QStringLiteral("Timer \u00B7 60s")} << 1
            << "CLEO Korvane is selected for this account.";
        // For an unknown method the selection falls back to Auto at index 0, while the tooltip
        // uses the timer wording, even with the runtime ready.
        QTest::newRow("unknown method")
            << "sometimes" << "15" << true
            << QStringList{QStringLiteral("Auto \u00B7 CLEO"), "CLEO", QStringLiteral("Timer \u00B7 15s")} << 0
            << "Timer login is selected. Saved delay: 15 seconds.";
    }

    void textsAndTooltipTellTheMethodAndTheTimer()
    {
        QFETCH(QString, method);
        QFETCH(QString, delay);
        QFETCH(bool, runtimeReady);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        QFETCH(QString, tooltip);

        // The delay is parsed as JSON so that a row can give a number or a quoted text. The record
        // is not normalised first, so odd methods reach the selector exactly as the row spells
        // them.
        const AccountRecord account(JsonValue{{"account_id", "a1"}, {"login_method", method.toStdString()},
            {"delay", JsonValue::parse(delay.toStdString())}});
        // The table must be wide enough to hold LOGIN_METHOD_COLUMN, or cellWidget below would
        // find nothing.
        QTableWidget table(1, 6);
        int calls = 0;
        QComboBox* combo = create_login_method_combo(table, 0, account, readiness(runtimeReady), &table,
            [&calls](const QString&, const QPointer<QComboBox>&) { ++calls; });
        // Delivers whatever building may have queued, so the zero count at the end covers late
        // calls as well as direct ones.
        QCoreApplication::processEvents();

        QCOMPARE(table.cellWidget(0, LOGIN_METHOD_COLUMN), combo);
        QCOMPARE(combo->parent(), table.viewport());
        QCOMPARE(combo->objectName(), QStringLiteral("loginMethodCombo"));
        QCOMPARE(combo->minimumWidth(), 174);
        QStringList texts;
        QStringList data;
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
            data << combo->itemData(i).toString();
        }
        QCOMPARE(texts, items);
        // The item data holds the method names in a fixed order, whatever the texts say about
        // readiness or delay.
        QCOMPARE(data, (QStringList{"auto", "cleo", "timer"}));
        QCOMPARE(combo->currentIndex(), selected);
        QCOMPARE(combo->toolTip(), tooltip);
        QCOMPARE(calls, 0); // building never calls the handler
    }

    void aUserChangeCallsTheHandlerOnceFromTheEventLoop()
    {
        const AccountRecord account(JsonValue{{"account_id", "a1"}, {"login_method", "auto"}});
        QTableWidget table(1, 6);
        QList<QPair<QString, QComboBox*>> calls;
        QComboBox* combo = create_login_method_combo(table, 0, account, readiness(false), &table,
            [&calls](const QString& id, const QPointer<QComboBox>& changed) { calls.append({id, changed.data()}); });

        // Moves from index 0 to 2. Setting the index already selected would emit no signal, and so
        // would test nothing.
        combo->setCurrentIndex(2);
        QCOMPARE(calls.size(), 0); // not inside the selector's own signal
        QCoreApplication::processEvents();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.front().first, QStringLiteral("a1"));
        QCOMPARE(calls.front().second, combo);

        // A selector replaced before its change is delivered hands over a null selector.
        combo->setCurrentIndex(1);
        // Filling the same cell again makes the table drop the old selector through a deferred
        // delete, while the change to index 1 is still waiting in the queue.
        create_login_method_combo(table, 0, account, readiness(false), &table,
            [&calls](const QString& id, const QPointer<QComboBox>& changed) { calls.append({id, changed.data()}); });
        // Deferred deletes are sent explicitly, and before processEvents, so the old selector is
        // gone when its queued change is delivered. In the other order the handler could still get
        // a live pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // One call from the first change plus the queued one; building the replacement adds none.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.back().second, nullptr);
    }

    void restoringSelectsWithoutASignalOrRebuildsForAGoneSelector()
    {
        const AccountRecord account(JsonValue{{"account_id", "a1"}, {"login_method", "timer"}});
        QTableWidget table(1, 6);
        int calls = 0;
        // A QPointer turns null when the selector is deleted, which is how restore_method_combo
        // can tell a gone selector below.
        QPointer<QComboBox> combo = create_login_method_combo(table, 0, account, readiness(false), &table,
            [&calls](const QString&, const QPointer<QComboBox>&) { ++calls; });
        int rebuilds = 0;
        // Goes from timer at index 2 to cleo at index 1. The events are then processed, so a
        // queued handler call would show up in the count.
        restore_method_combo(combo, QStringLiteral("cleo"), [&rebuilds] { ++rebuilds; });
        QCoreApplication::processEvents();
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(calls, 0);
        // A method with no matching entry selects Auto at index 0 and does not count as a reason
        // to rebuild.
        restore_method_combo(combo, QStringLiteral("nothing"), [&rebuilds] { ++rebuilds; });
        QCOMPARE(combo->currentIndex(), 0);
        delete combo.data();
        restore_method_combo(combo, QStringLiteral("auto"), [&rebuilds] { ++rebuilds; });
        // A total of one also shows that the two restores on the living selector did not rebuild.
        QCOMPARE(rebuilds, 1);
    }
};

QTEST_MAIN(LoginMethodSelectorTest)
#include "login_method_selector_test.moc"
