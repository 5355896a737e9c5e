/*
 * Forms the program's file paths as plain text: the lookups of the executable's folder and of the
 * per-user folder both end in one join, which decides about the separator.
 */
#include "integration/core/paths.h"

#include "integration/platform/environment.h"
#include "integration/platform/filesystem.h"

namespace korvane::integration {

std::string path_join(std::string_view first, std::string_view second)
{
    std::string joined(first);
    if (!joined.empty() && joined.back() != '\\' && joined.back() != '/')
        joined.push_back(platform::PATH_SEPARATOR);
    joined.append(second);
    return joined;
}

std::string resource_path(std::string_view rel)
{
    return path_join(platform::executable_folder(), rel);
}

std::string user_config_dir(std::string_view appname, const std::optional<std::string>& /*appauthor*/)
{
    std::optional<std::string> base = platform::environment_variable("APPDATA");
    if (!base || base->empty()) {
#ifdef _WIN32
        base = platform::environment_variable("USERPROFILE");
#else
        base = platform::environment_variable("HOME");
#endif
    }
    // When the home variable is missing too, the empty base gets no separator, so the result is
    // `appname` alone, a relative path.
    return path_join(base.value_or(std::string()), appname);
}

} // namespace korvane::integration
