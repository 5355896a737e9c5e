#include "integration/platform/path_resolution.h"

#include "integration/platform/nul_text.h"

#include <filesystem>
#include <vector>

// The stand-in runs on a POSIX system: paths are resolved against the host's real current folder,
// component by component as GetFullPathNameW does, without touching the file system.

namespace korvane::platform {

std::optional<std::string> full_path(std::string_view path)
{
    if (holds_nul(path))
        return std::nullopt;
    if (path.empty())
        return std::nullopt;

    std::string combined;
    if (path.front() != '/') {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (error)
            return std::nullopt;
        combined = current.string() + '/';
    }
    combined.append(path);

    std::vector<std::string_view> components;
    const std::string_view text(combined);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view component = text.substr(start, end - start);
        if (component == "..") {
            if (!components.empty())
                components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }

    std::string resolved;
    for (const std::string_view component : components) {
        resolved.push_back('/');
        resolved.append(component);
    }
    if (resolved.empty())
        return std::string("/");
    if (path.back() == '/')
        resolved.push_back('/'); // Windows keeps a trailing separator too
    return resolved;
}

} // namespace korvane::platform
