#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::accounts {

// Any JSON value; objects keep their members in the order they were read or added.
using JsonValue = nlohmann::ordered_json;

// Member names of an account record.
namespace field {
inline constexpr std::string_view ACCOUNT_ID = "account_id";
inline constexpr std::string_view NICKNAME = "nickname";
inline constexpr std::string_view FOLDER = "folder";
inline constexpr std::string_view LOGIN_METHOD = "login_method";
inline constexpr std::string_view DELAY = "delay";
inline constexpr std::string_view LAST_CONNECTED = "last_connected";
// Only in records of earlier versions: a plain password or a Fernet token.
inline constexpr std::string_view LEGACY_PASSWORD = "password";
} // namespace field

// `delay` of an account whose timer has not been measured yet.
inline constexpr std::string_view DELAY_NOT_CALIBRATED = "Press F9 on dialog login";
// `last_connected` of an account that never logged in.
inline constexpr std::string_view NEVER_CONNECTED = "-";

// One game account. The account list, the table, the login queue and the dialogs all hold the same
// record, so it cannot be copied. Members keep their order; unknown members are kept as they are.
class AccountRecord {
public:
    AccountRecord();
    // `members` must be a JSON object.
    explicit AccountRecord(JsonValue members);
    AccountRecord(const AccountRecord&) = delete;
    AccountRecord& operator=(const AccountRecord&) = delete;
    AccountRecord(AccountRecord&&) = delete;
    AccountRecord& operator=(AccountRecord&&) = delete;
    ~AccountRecord() = default;

    [[nodiscard]] bool contains(std::string_view name) const;
    [[nodiscard]] const JsonValue* find(std::string_view name) const;
    [[nodiscard]] JsonValue* find(std::string_view name);
    // The member's value when it is text; nullopt when it is absent or of another type.
    [[nodiscard]] std::optional<std::string> text(std::string_view name) const;

    // Replaces a present member in its place, or appends a new one at the end.
    void set(std::string_view name, JsonValue value);
    // Whether there was such a member.
    bool remove(std::string_view name);

    // The record as one JSON object, members in order.
    [[nodiscard]] const JsonValue& members() const { return m_members; }

private:
    JsonValue m_members;
};

using AccountRecordPtr = std::shared_ptr<AccountRecord>;
// List order is table order and launch order.
using AccountList = std::vector<AccountRecordPtr>;

// The 32 lower-case hexadecimal digits of a random (version 4) UUID.
[[nodiscard]] std::string fresh_account_id();

// A record as adding an account creates it: a fresh id, the given nickname and folder, method
// "auto", not calibrated, never connected.
[[nodiscard]] AccountRecordPtr new_account_record(std::string_view nickname, std::string_view folder);

} // namespace korvane::accounts
