// Any text as a GTA folder: the result is empty or an absolute, collapsed path.

#include "integration/core/gta_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string folder = korvane::integration::normalize_gta_folder(text);
    // An empty result is a permitted answer. Leaving here also keeps front() and back() below off
    // an empty string.
    if (folder.empty())
        return 0;
    // Only the root "/" may end in a slash. The ends_with tests catch a last segment such as the
    // one in "/a/..", which has no slash after it for find to match.
    const bool wellFormed = folder.front() == '/' && folder.find("//") == std::string::npos
        && folder.find("/./") == std::string::npos && folder.find("/../") == std::string::npos
        && (folder.size() == 1 || folder.back() != '/') && !folder.ends_with("/.") && !folder.ends_with("/..");
    if (!wellFormed)
        std::abort();
    return 0;
}
