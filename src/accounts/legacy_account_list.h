#pragma once

// The account list of earlier versions, kept under the settings key `accounts` as the store's own
// list of maps.

#include "accounts/account_record.h"

#include <QVariant>

namespace korvane::accounts {

// The maps of a stored list as records, in list order (members in the map's own order); a value
// that is no list gives an empty list, and list items that are no maps are left out.
[[nodiscard]] AccountList read_legacy_account_list(const QVariant& stored);

namespace detail {
// A stored value as JSON: null, booleans, numbers, text, lists and maps; anything else as its text.
[[nodiscard]] JsonValue json_from_variant(const QVariant& value);
} // namespace detail

} // namespace korvane::accounts
