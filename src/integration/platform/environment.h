#pragma once

// The process environment. Names and values are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

// The value of an environment variable; nullopt when it is not set. An empty value is a value.
[[nodiscard]] std::optional<std::string> environment_variable(std::string_view name);

// Sets (or with nullopt removes) a variable of this process. Returns false when the system refuses.
bool set_environment_variable(std::string_view name, const std::optional<std::string>& value);

} // namespace korvane::platform
