#pragma once

// Sets an environment variable for one test and puts the old value back afterwards.

#include "integration/platform/environment.h"

#include <optional>
#include <string>

namespace korvane::testing {

class EnvironmentGuard {
public:
    EnvironmentGuard(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name)), m_previous(platform::environment_variable(m_name))
    {
        platform::set_environment_variable(m_name, value);
    }
    ~EnvironmentGuard() { platform::set_environment_variable(m_name, m_previous); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace korvane::testing
