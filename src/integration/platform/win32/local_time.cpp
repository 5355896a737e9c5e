#include "integration/platform/local_time.h"

namespace korvane::platform {

std::tm local_time_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return local;
}

} // namespace korvane::platform
