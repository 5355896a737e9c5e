#pragma once

// The login-method selector of an account row: its item texts, its tooltip and its building.

#include "accounts/account_record.h"
#include "integration/core/cleo_status.h"

#include <QComboBox>
#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>

class QTableWidget;

namespace korvane::accounts {

inline constexpr int LOGIN_METHOD_COLUMN = 3;
inline constexpr int LOGIN_METHOD_COMBO_MIN_WIDTH = 174;

// The stored values, in the selector's order.
inline const QStringList LOGIN_METHODS{QStringLiteral("auto"), QStringLiteral("cleo"), QStringLiteral("timer")};

// The item text of each method ("Auto · CLEO", "Timer · 15s", ...).
[[nodiscard]] QMap<QString, QString> login_method_labels(const AccountRecord& account, const integration::CleoStatus& cleo);
[[nodiscard]] QString login_method_tooltip(const AccountRecord& account, const integration::CleoStatus& cleo);

// What a user's change of a selector calls: the account's id as it was when the selector was
// built (empty when it had none) and the selector, which a rebuild may have destroyed by then.
using LoginMethodChangeHandler = std::function<void(const QString& account_id, QPointer<QComboBox> combo)>;

// Builds the selector of `row` and makes it the cell widget of column 3, replacing (and so
// deleting) the one before. The handler runs for changes made after the build only, from the
// event loop rather than inside the selector's own signal (a change handler that opens boxes may
// see the selector destroyed by a rebuild meanwhile), and not at all once `context` is gone.
QComboBox* create_login_method_combo(QTableWidget& table, int row, const AccountRecord& account,
    const integration::CleoStatus& cleo, QObject* context, LoginMethodChangeHandler handler);

// Selects `method` (the first item when none matches) without a change signal. For a selector
// that no longer exists, `rebuild` runs instead.
void restore_method_combo(const QPointer<QComboBox>& combo, const QString& method, const std::function<void()>& rebuild);

} // namespace korvane::accounts
