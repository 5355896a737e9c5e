/*
 * Turns a folder text as a user may write it into one normalised path. The text is trimmed, a
 * leading tilde is replaced from environment variables, the components are resolved in memory, and
 * the result goes to the platform to be made absolute. The order matters: a tilde counts only as
 * the first character, and the home folder put in its place may bring separators of its own, which
 * the component pass then unifies. Whether the folder exists is not checked here.
 */
#include "integration/core/gta_folder.h"

#include "integration/core/utf8.h"
#include "integration/platform/environment.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/path_resolution.h"

#include <vector>

namespace korvane::integration {

namespace {

constexpr char SEP = platform::PATH_SEPARATOR;

bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

std::string_view last_component(std::string_view path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The folder that holds `path`, without the separators before its last component (a root keeps its
// own separator).
std::string_view parent_of(std::string_view path)
{
    std::size_t end = path.find_last_of("\\/");
    if (end == std::string_view::npos)
        return {};
    while (end > 0 && is_separator(path[end - 1]))
        --end;
    // Takes a root's separator back in: "C:\bob" gives "C:\" and "/bob" gives "/", while
    // "C:\Users\bob" gives "C:\Users".
    if (end == 0 || path[end - 1] == ':')
        ++end;
    return path.substr(0, end);
}

std::string join_home_part(std::string_view first, std::string_view second)
{
    std::string joined(first);
    // No separator goes in after a drive colon or where either side already has one: "C:" and
    // "\Users\bob" join as they are, "C:\Users" and "ann" get one between them.
    const bool needsSeparator = !joined.empty() && !is_separator(joined.back()) && joined.back() != ':'
        && !(second.size() > 0 && is_separator(second.front()));
    if (needsSeparator)
        joined.push_back(SEP);
    joined.append(second);
    return joined;
}

std::optional<std::string> home_folder()
{
    if (std::optional<std::string> profile = platform::environment_variable("USERPROFILE"))
        return profile;
    const std::optional<std::string> homePath = platform::environment_variable("HOMEPATH");
    if (!homePath)
        return std::nullopt;
    // A missing HOMEDRIVE counts as empty, so HOMEPATH then stands alone.
    return join_home_part(platform::environment_variable("HOMEDRIVE").value_or(std::string()), *homePath);
}

std::string expand_home(std::string_view text)
{
    if (text.empty() || text.front() != '~')
        return std::string(text);
    std::size_t userEnd = 1;
    while (userEnd < text.size() && !is_separator(text[userEnd]))
        ++userEnd;

    std::optional<std::string> home = home_folder();
    if (!home)
        return std::string(text);
    if (userEnd > 1) {
        const std::string_view user = text.substr(1, userEnd - 1);
        const std::optional<std::string> currentUser = platform::environment_variable("USERNAME");
        if (!currentUser || user != *currentUser) {
            // Profile folders sit side by side under their users' names; a home folder that is no
            // such profile folder says nothing about where another user's is.
            if (!currentUser || last_component(*home) != *currentUser)
                return std::string(text);
            // With home "C:\Users\bob" and USERNAME "bob", "~ann\games" takes this branch: the
            // parent "C:\Users" is joined with "ann", and the rest is added below to give
            // "C:\Users\ann\games".
            home = join_home_part(parent_of(*home), user);
        }
    }
    return *home + std::string(text.substr(userEnd));
}

struct PathPrefix {
    std::string prefix; // a drive ("C:") or a UNC share ("\\server\share"), in output form
    bool rooted = false;
    std::size_t restBegin = 0;
};

// Splits off what ".." must never remove. On Windows "\\srv\share\games" gives the prefix
// "\\srv\share" with the rest starting at "\games". Two separators and a server name without a
// share give no prefix, so that text is handled as a plain rooted path.
PathPrefix split_prefix(std::string_view text)
{
    PathPrefix split;
#ifdef _WIN32
    if (text.size() >= 2 && text[1] == ':') {
        split.prefix = std::string(text.substr(0, 2));
        split.restBegin = 2;
    } else if (text.size() > 2 && is_separator(text[0]) && is_separator(text[1]) && !is_separator(text[2])) {
        std::size_t server = 2;
        while (server < text.size() && !is_separator(text[server]))
            ++server;
        if (server + 1 < text.size() && !is_separator(text[server + 1])) {
            std::size_t share = server + 1;
            while (share < text.size() && !is_separator(text[share]))
                ++share;
            split.prefix.assign(2, SEP);
            split.prefix.append(text.substr(2, server - 2));
            split.prefix.push_back(SEP);
            split.prefix.append(text.substr(server + 1, share - server - 1));
            split.restBegin = share;
        }
    }
#endif
    // "C:\games" is rooted but "C:games" is not: the latter is relative to the current folder of
    // drive C and must not gain a separator.
    split.rooted = split.restBegin < text.size() && is_separator(text[split.restBegin]);
    return split;
}

std::string normalize_components(std::string_view text)
{
    // The components are views into `text`, which has to outlive them; the joined result is a
    // copy. "C:\games\.\gta\..\sa\" collects games and gta, drops gta at "..", adds sa and gives
    // "C:\games\sa".
    const PathPrefix split = split_prefix(text);
    std::vector<std::string_view> components;
    std::size_t start = split.restBegin;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && !is_separator(text[end]))
            ++end;
        const std::string_view component = text.substr(start, end - start);
        if (component == "..") {
            // A kept ".." must not be cancelled by the next one: "..\..\x" climbs two folders and
            // keeps both.
            if (!components.empty() && components.back() != "..")
                components.pop_back();
            else if (!split.rooted)
                components.push_back(component); // resolved against the current folder later
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }

    if (split.prefix.empty() && !split.rooted && components.empty())
        return std::string(1, '.'); // nothing left: the current folder
    std::string normalized = split.prefix;
    if (split.rooted)
        normalized.push_back(SEP);
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            normalized.push_back(SEP);
        normalized.append(components[i]);
    }
    return normalized;
}

} // namespace

std::string normalize_gta_folder(std::optional<std::string_view> folder)
{
    const std::string_view trimmed = trim_white_space(folder.value_or(std::string_view()));
    if (trimmed.empty() || trimmed.find('\0') != std::string_view::npos)
        return {};
    const std::string normalized = normalize_components(expand_home(trimmed));
    // When full_path yields nothing, the normalised text is returned instead, so the result may
    // then still be relative.
    return platform::full_path(normalized).value_or(normalized);
}

} // namespace korvane::integration
