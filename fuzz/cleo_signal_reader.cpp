// The signal file's reading rules on arbitrary bytes: no crash, no undefined behaviour, no runaway
// interpolation, and a leading byte-order mark never changes the answer.

#include "integration/core/ini_reading.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool reads_one = korvane::integration::detail::ini_value_is_one(bytes, "korvane", "dialog_ready");
    if (!bytes.starts_with("\xEF\xBB\xBF")) {
        const std::string marked = "\xEF\xBB\xBF" + std::string(bytes);
        if (korvane::integration::detail::ini_value_is_one(marked, "korvane", "dialog_ready") != reads_one)
            std::abort();
    }
    return 0;
}
