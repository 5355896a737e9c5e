#include "integration/platform/environment.h"

#include <cstdlib>

// The stand-in desktop runs on a POSIX system: its environment is the real one.

namespace korvane::platform {

std::optional<std::string> environment_variable(std::string_view name)
{
    const std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

bool set_environment_variable(std::string_view name, const std::optional<std::string>& value)
{
    const std::string key(name);
    if (!value)
        return ::unsetenv(key.c_str()) == 0;
    return ::setenv(key.c_str(), value->c_str(), 1) == 0;
}

} // namespace korvane::platform
