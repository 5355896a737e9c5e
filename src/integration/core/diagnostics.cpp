/*
 * Turns a system error into one line of text and writes lines to standard output.
 */
#include "integration/core/diagnostics.h"

#include <cstdio>

namespace korvane::integration {

std::string describe_failure(std::string_view what, const std::error_code& error)
{
    std::string description(what);
    description.append(": ").append(error.message()).append(" (").append(std::to_string(error.value())).append(")");
    return description;
}

void print_diagnostic(std::string_view line)
{
    // The length is passed along because a view need not end in a zero.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace korvane::integration
