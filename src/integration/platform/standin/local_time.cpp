#include "integration/platform/local_time.h"

// The stand-in's clock and time zone are the host's.

namespace korvane::platform {

std::tm local_time_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace korvane::platform
