#pragma once

// The integration layer's one-line diagnostics on standard output, which the windowed program does
// not show. They name failures; they never carry a secret.

#include <string>
#include <string_view>
#include <system_error>

namespace korvane::integration {

// "<what>: <the system's description> (<code>)".
[[nodiscard]] std::string describe_failure(std::string_view what, const std::error_code& error);

// Writes the line and a line end, and flushes.
void print_diagnostic(std::string_view line);

} // namespace korvane::integration
