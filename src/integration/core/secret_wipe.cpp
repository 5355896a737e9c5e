#include "integration/core/secret_wipe.h"

namespace korvane::integration {

namespace {

// Growing to the capacity never reallocates, and it makes every byte of the buffer part of the
// contents, so all of it may be written.
template <typename Buffer>
void overwrite_whole_buffer(Buffer& buffer) noexcept
{
    buffer.resize(buffer.capacity());
    volatile auto* unit = buffer.data();
    for (std::size_t i = 0; i < buffer.size(); ++i)
        unit[i] = 0;
    buffer.clear();
}

} // namespace

void wipe_secret(std::string& secret) noexcept
{
    overwrite_whole_buffer(secret);
}

void wipe_secret(std::vector<std::uint8_t>& secret) noexcept
{
    overwrite_whole_buffer(secret);
}

} // namespace korvane::integration
