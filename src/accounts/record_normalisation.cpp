/*
 * Repairs one account record in place in three independent steps: id, login method, delay. The
 * helpers only judge the values, and normalise_record does the writing and gathers whether a
 * repair has to be saved.
 */
#include "accounts/record_normalisation.h"

#include "integration/white_space_text.h"

#include <QString>

#include <array>

namespace korvane::accounts {

namespace {

constexpr std::array<std::string_view, 3> LOGIN_METHODS = {"auto", "cleo", "timer"};
constexpr std::string_view DEFAULT_LOGIN_METHOD = "auto";

// What counts as no id: absent, null, false, zero, or empty text, list or object.
bool is_empty_value(const JsonValue* value)
{
    if (!value || value->is_null())
        return true;
    if (value->is_boolean())
        return !value->get<bool>();
    // Read as a double, so integer and floating zeros, -0.0 included, are treated alike.
    if (value->is_number())
        return value->get<double>() == 0.0;
    if (value->is_string())
        return value->get_ref<const std::string&>().empty();
    if (value->is_array() || value->is_object())
        return value->empty();
    return false;
}

// The method in its one accepted spelling, or nullopt when it names none of them.
std::optional<std::string> canonical_login_method(const JsonValue* value)
{
    // Absent is not the same as unknown: a missing method takes the default without counting as a
    // schema change, while a JSON null or a number is no string and gives nullopt.
    if (!value)
        return std::string(DEFAULT_LOGIN_METHOD);
    if (!value->is_string())
        return std::nullopt;
    // For example " TIMER " becomes "timer" and then matches the list.
    const std::string cleaned
        = integration::white_space_trimmed(QString::fromStdString(value->get<std::string>())).toLower().toStdString();
    for (const std::string_view method : LOGIN_METHODS) {
        if (cleaned == method)
            return cleaned;
    }
    return std::nullopt;
}

} // namespace

bool normalise_record(AccountRecord& record)
{
    bool schemaChange = false;
    if (is_empty_value(record.find(field::ACCOUNT_ID))) {
        record.set(field::ACCOUNT_ID, fresh_account_id());
        schemaChange = true;
    }

    std::optional<std::string> method = canonical_login_method(record.find(field::LOGIN_METHOD));
    if (!method) {
        method = std::string(DEFAULT_LOGIN_METHOD);
        schemaChange = true;
    }
    // Set in every case, so a respelled or defaulted method reaches the record even while
    // schemaChange stays false.
    record.set(field::LOGIN_METHOD, std::move(*method));

    // Only presence is tested, so a delay that exists is kept whatever its value.
    if (!record.contains(field::DELAY)) {
        record.set(field::DELAY, std::string(DELAY_NOT_CALIBRATED));
        schemaChange = true;
    }
    return schemaChange;
}

} // namespace korvane::accounts
