// Any datagram a server (or anyone else) may send: the reply parser reads only inside it, and
// accepts exactly the replies with the magic, the opcode and both counts.

#include "integration/core/server_query.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> reply(data, size);
    const auto result = korvane::integration::parse_samp_info_reply(reply);

    const bool wellFormed = size >= 16 && std::memcmp(data, "SAMP", 4) == 0 && data[10] == 'i';
    if (result.has_value() != wellFormed)
        std::abort();
    if (result
        && (result->players != (data[12] | (data[13] << 8)) || result->maxplayers != (data[14] | (data[15] << 8))))
        std::abort();
    return 0;
}
