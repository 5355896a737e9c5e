/*
 * Keeps one process-wide prefix in a function-local static and joins it to key paths with a single
 * backslash: root "Tests" and path "Software\SAMP" give "Tests\Software\SAMP".
 */
#include "integration/platform/registry.h"

namespace korvane::platform {

namespace {

std::string& root()
{
    static std::string value;
    return value;
}

} // namespace

void set_current_user_root(std::string_view value)
{
    root() = std::string(value);
}

std::string current_user_root()
{
    return root();
}

std::string rooted_current_user_path(std::string_view path)
{
    if (root().empty())
        return std::string(path);
    if (path.empty())
        return root();
    return root() + '\\' + std::string(path);
}

} // namespace korvane::platform
