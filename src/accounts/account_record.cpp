/*
 * Wraps one JSON object as an account and creates new accounts with random ids. Both constructors
 * make sure that the value is an object, and the named lookups and changes build on that. Members
 * keep their order, so a record is written back in the order in which it was read or filled.
 */
#include "accounts/account_record.h"

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>

namespace korvane::accounts {

AccountRecord::AccountRecord() : m_members(JsonValue::object()) {}

AccountRecord::AccountRecord(JsonValue members) : m_members(std::move(members))
{
    // Keeps arrays and plain values out; set() would otherwise fail later, when indexing them by
    // name.
    if (!m_members.is_object())
        throw std::invalid_argument("an account record is a JSON object");
}

bool AccountRecord::contains(std::string_view name) const
{
    return m_members.contains(name);
}

// Null means that the member is absent; a member holding JSON null gives a valid pointer. The
// pointer leads into the record's own storage, so do not keep it across set() or remove().
const JsonValue* AccountRecord::find(std::string_view name) const
{
    const auto member = m_members.find(name);
    return member == m_members.end() ? nullptr : &*member;
}

JsonValue* AccountRecord::find(std::string_view name)
{
    const auto member = m_members.find(name);
    return member == m_members.end() ? nullptr : &*member;
}

// Stricter than member_text: a number or null gives nullopt here rather than converted text.
std::optional<std::string> AccountRecord::text(std::string_view name) const
{
    const JsonValue* value = find(name);
    if (!value || !value->is_string())
        return std::nullopt;
    return value->get<std::string>();
}

void AccountRecord::set(std::string_view name, JsonValue value)
{
    // The ordered object replaces a present member in place and appends a new one.
    m_members[std::string(name)] = std::move(value);
}

// Returns whether the member was there; removing an absent one changes nothing.
bool AccountRecord::remove(std::string_view name)
{
    return m_members.erase(std::string(name)) > 0;
}

std::string fresh_account_id()
{
    // 128 bits from the system's random device, with the version 4 and variant bits set.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // One 32-bit word fills four bytes, lowest first: 0x11223344 is stored as 44 33 22 11.
        const std::uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // Only the high bits are replaced and the rest stays random: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    // Gives 32 lower-case digits without hyphens, high half first, so 0x4B adds "4b".
    for (const std::uint8_t byte : bytes) {
        id += HEX[byte >> 4];
        id += HEX[byte & 0x0F];
    }
    return id;
}

// The order of the set() calls becomes the member order in the saved text. Nickname and folder are
// copied unchecked, so empty or duplicate ones are accepted here.
AccountRecordPtr new_account_record(std::string_view nickname, std::string_view folder)
{
    auto record = std::make_shared<AccountRecord>();
    record->set(field::ACCOUNT_ID, fresh_account_id());
    record->set(field::NICKNAME, std::string(nickname));
    record->set(field::FOLDER, std::string(folder));
    record->set(field::LOGIN_METHOD, "auto");
    record->set(field::DELAY, std::string(DELAY_NOT_CALIBRATED));
    record->set(field::LAST_CONNECTED, std::string(NEVER_CONNECTED));
    return record;
}

} // namespace korvane::accounts
