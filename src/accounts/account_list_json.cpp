/*
 * Parses the account list without exceptions, sorts the array's elements into records and skipped
 * values, and writes records back as one array. Writing takes only the records, so a caller that
 * wants to keep the skipped elements must hold on to them itself.
 */
#include "accounts/account_list_json.h"

#include "accounts/json_text_writer.h"

namespace korvane::accounts {

AccountListReading read_account_list(std::string_view text)
{
    bool tooDeep = false;
    const JsonValue::parser_callback_t depthGuard
        = [&tooDeep](int depth, JsonValue::parse_event_t event, JsonValue& /*parsed*/) {
              // The outermost container starts at depth 0, so 512 nested levels pass and the 513th
              // sets the flag.
              if (depth >= MAX_JSON_DEPTH
                  && (event == JsonValue::parse_event_t::object_start || event == JsonValue::parse_event_t::array_start))
                  tooDeep = true;
              // Past the limit nothing is kept, so the tree stays shallow while parsing ends.
              return !tooDeep;
          };
    JsonValue document = JsonValue::parse(text, depthGuard, /*allow_exceptions=*/false);

    AccountListReading reading;
    // The depth flag is tested as well, so the outcome does not depend on what the callback left
    // of the document.
    if (tooDeep || document.is_discarded()) {
        reading.outcome = AccountListReading::Outcome::Unparsable;
        return reading;
    }
    if (!document.is_array()) {
        reading.outcome = AccountListReading::Outcome::NotAList;
        return reading;
    }
    reading.outcome = AccountListReading::Outcome::Loaded;
    for (JsonValue& element : document) {
        // The test comes first because the AccountRecord constructor throws for anything but an
        // object. An array holding 7 and one object gives one skipped element and one record.
        if (element.is_object())
            reading.accounts.push_back(std::make_shared<AccountRecord>(std::move(element)));
        else {
            ++reading.skipped_elements;
            reading.skipped.push_back(std::move(element));
        }
    }
    return reading;
}

std::optional<std::string> write_account_list(const AccountList& accounts)
{
    JsonValue list = JsonValue::array();
    // Each pointer is dereferenced unchecked, so the list must not hold a null record.
    for (const AccountRecordPtr& record : accounts)
        list.push_back(record->members());
    return write_json_text(list);
}

} // namespace korvane::accounts
