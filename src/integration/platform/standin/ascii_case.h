#pragma once

// Windows compares credential targets and registry names without regard to letter case. The
// stand-in folds ASCII letters only: nicknames and the program's key names are ASCII.

#include <string>
#include <string_view>

namespace korvane::platform::standin {

[[nodiscard]] inline std::string fold_ascii_case(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

} // namespace korvane::platform::standin
