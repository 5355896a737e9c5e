// Any stored account list either loads or falls back to an empty list; a loaded one normalises,
// writes as pure ASCII and reads back to the same text.

#include "accounts/account_list_json.h"
#include "accounts/record_normalisation.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool is_plain_ascii(std::string_view text)
{
    for (const char character : text) {
        if (character != '\n' && (character < 0x20 || character > 0x7E))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvane::accounts;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const AccountListReading reading = read_account_list(text);
    if (reading.outcome != AccountListReading::Outcome::Loaded) {
        require(reading.accounts.empty());
        return 0;
    }
    for (const AccountRecordPtr& record : reading.accounts)
        static_cast<void>(normalise_record(*record));

    const std::optional<std::string> written = write_account_list(reading.accounts);
    require(written.has_value());
    require(is_plain_ascii(*written));
    const AccountListReading again = read_account_list(*written);
    require(again.outcome == AccountListReading::Outcome::Loaded);
    require(again.accounts.size() == reading.accounts.size() && again.skipped_elements == 0);
    require(write_account_list(again.accounts) == written);
    return 0;
}
