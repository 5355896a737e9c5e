/*
 * Turns a stored QVariant tree into JSON and wraps each map of the top list in a record.
 * json_from_variant calls itself for the members of maps and the elements of lists, so nesting is
 * kept, and other values end the recursion as null, a scalar or text.
 */
#include "accounts/legacy_account_list.h"

#include <QVariantList>
#include <QVariantMap>

namespace korvane::accounts {

namespace {

// QSettings can return a list made up of strings alone as a QStringList, so both types count as a
// list.
bool is_list(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

bool is_map(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::QVariantMap || type == QMetaType::QVariantHash;
}

} // namespace

namespace detail {

JsonValue json_from_variant(const QVariant& value)
{
    if (value.isNull())
        return nullptr;
    if (is_map(value)) {
        JsonValue object = JsonValue::object();
        // A hash has no order of its own; as a QVariantMap its members come out sorted by key.
        const QVariantMap map = value.toMap();
        for (auto member = map.cbegin(); member != map.cend(); ++member)
            object[member.key().toStdString()] = json_from_variant(member.value());
        return object;
    }
    if (is_list(value)) {
        // Begun as an array so that an empty list gives [] and not null.
        JsonValue array = JsonValue::array();
        for (const QVariant& element : value.toList())
            array.push_back(json_from_variant(element));
        return array;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    // A bool read from an INI store arrives as text and stays the text "true" here.
    default:
        return value.toString().toStdString();
    }
}

} // namespace detail

AccountList read_legacy_account_list(const QVariant& stored)
{
    AccountList accounts;
    if (!is_list(stored))
        return accounts;
    for (const QVariant& item : stored.toList()) {
        if (is_map(item))
            accounts.push_back(std::make_shared<AccountRecord>(detail::json_from_variant(item)));
    }
    return accounts;
}

} // namespace korvane::accounts
