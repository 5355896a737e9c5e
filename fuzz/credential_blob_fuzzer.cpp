// Any bytes as a saved password's blob: what decodes is well-formed text that survives being
// written back, which is what a store does with the bare target's occupant.

#include "integration/core/credential_blob.h"
#include "integration/core/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvane::integration;
    const std::optional<std::string> secret = decode_credential_secret(std::span<const std::uint8_t>(data, size));
    if (!secret)
        return 0;
    if (!is_valid_utf8(*secret))
        std::abort();
    const std::optional<std::vector<std::uint8_t>> blob = encode_credential_secret(*secret);
    if (!blob || decode_credential_secret(*blob) != secret)
        std::abort();
    return 0;
}
