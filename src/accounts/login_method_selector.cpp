/*
 * Turns an account's stored method, its timer delay and the CLEO state into a combo box in a table
 * cell. The visible texts are worked out when the selector is built, while each item also carries
 * the stored method as its data, and selecting goes by that data. A user's change reaches the
 * handler through a queued connection, and restore_method_combo can then put a selection back
 * without setting off the handler again.
 */
#include "accounts/login_method_selector.h"

#include "accounts/account_fields.h"
#include "accounts/account_status_model.h"
#include "accounts/account_timer_delay.h"
#include "accounts/login_method_combo.h"

#include <QSignalBlocker>
#include <QTableWidget>

namespace korvane::accounts {

namespace {

const QString DOT = QStringLiteral(" \u00B7 ");

// An absent delay, not a zero one, picks the key hint: 15 gives "15s" and 0 would give "0s".
QString timer_text(const std::optional<int>& delay)
{
    return delay ? QString::number(*delay) + QLatin1Char('s') : QStringLiteral("Press F9");
}

int method_index(const QComboBox& combo, const QString& method)
{
    // findData returns -1 when no item carries the method, and index -1 would leave the combo with
    // nothing selected.
    const int index = combo.findData(method);
    return index >= 0 ? index : 0;
}

} // namespace

QMap<QString, QString> login_method_labels(const AccountRecord& account, const integration::CleoStatus& cleo)
{
    const QString timer = timer_text(account_timer_delay(account));
    // With a delay of 15 and no CLEO runtime, auto reads "Auto · Timer · 15s". The timer entry is
    // built the same way whether or not CLEO is ready.
    return {
        {QStringLiteral("auto"),
            QStringLiteral("Auto") + DOT + (cleo.runtime_ready ? QStringLiteral("CLEO") : QStringLiteral("Timer") + DOT + timer)},
        {QStringLiteral("cleo"), QStringLiteral("CLEO")},
        {QStringLiteral("timer"), QStringLiteral("Timer") + DOT + timer},
    };
}

QString login_method_tooltip(const AccountRecord& account, const integration::CleoStatus& cleo)
{
    const std::optional<int> delay = account_timer_delay(account);
    const QString delayText = delay ? QString::number(*delay) + QStringLiteral(" seconds") : QStringLiteral("not calibrated");
    const QString method = stored_login_method(account);
    if (method == QLatin1String("auto"))
        return QStringLiteral("Auto selects the best available method. Currently: ")
            + (cleo.runtime_ready ? QStringLiteral("CLEO Korvane") : QStringLiteral("Timer (") + delayText + QLatin1Char(')'))
            + QLatin1Char('.');
    if (method == QLatin1String("cleo"))
        return QStringLiteral("CLEO Korvane is selected for this account.");
    return QStringLiteral("Timer login is selected. Saved delay: ") + delayText + QLatin1Char('.');
}

QComboBox* create_login_method_combo(QTableWidget& table, int row, const AccountRecord& account,
    const integration::CleoStatus& cleo, QObject* context, LoginMethodChangeHandler handler)
{
    const QMap<QString, QString> labels = login_method_labels(account, cleo);
    QString current = stored_login_method(account);
    if (!LOGIN_METHODS.contains(current))
        current = QStringLiteral("auto");

    // Made where the table keeps it: moved there from the table, it would build its popup list.
    auto* combo = new LoginMethodCombo(table.viewport());
    combo->setObjectName(QStringLiteral("loginMethodCombo"));
    combo->setMinimumWidth(LOGIN_METHOD_COMBO_MIN_WIDTH);
    // LOGIN_METHODS sets the order, because the label map is sorted by key.
    for (const QString& method : LOGIN_METHODS)
        combo->addItem(labels.value(method), method);
    combo->setCurrentIndex(method_index(*combo, current));
    combo->setToolTip(login_method_tooltip(account, cleo));

    // Connected last, so building never calls the handler.
    const QPointer<QComboBox> guarded(combo);
    // The account reference need not outlive this call, so the lambda keeps its own copy of the
    // id. The new index is dropped, so a handler has to read the choice from the combo after
    // checking that it is not null.
    QObject::connect(combo, &QComboBox::currentIndexChanged, context,
        [guarded, accountId = account_id_of(account), handler = std::move(handler)](int) { handler(accountId, guarded); },
        Qt::QueuedConnection);
    // The table owns the combo from here on, so the returned pointer is good only until the cell
    // gets another widget or the row goes.
    table.setCellWidget(row, LOGIN_METHOD_COLUMN, combo);
    return combo;
}

void restore_method_combo(const QPointer<QComboBox>& combo, const QString& method, const std::function<void()>& rebuild)
{
    // Calling an empty std::function would throw, so a caller may pass none and then nothing
    // happens.
    if (!combo) {
        if (rebuild)
            rebuild();
        return;
    }
    // Without the blocker the index change would queue another handler call, and a handler that
    // restores the selection would set itself off again.
    const QSignalBlocker blocker(combo.data());
    combo->setCurrentIndex(method_index(*combo, method));
}

} // namespace korvane::accounts
