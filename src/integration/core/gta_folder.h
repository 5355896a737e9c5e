#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane::integration {

// The GTA San Andreas folder in the one form every game-folder rule works with (UTF-8):
// 1. white space trimmed from both ends (the Unicode white-space set);
// 2. a leading "~" or "~user" expanded from USERPROFILE (else HOMEDRIVE + HOMEPATH); "~user" of
//    another user means the folder of that name beside the home folder, and only when the home
//    folder's last component is USERNAME; otherwise the text stays as it is;
// 3. "/" and "\" both taken as separators, runs collapsed, "." dropped, ".." removing the component
//    before it (never climbing above a root), a trailing separator dropped except after a root;
// 4. made absolute against the current folder (GetFullPathNameW on Windows).
// The result is joined with platform::PATH_SEPARATOR. Drive and UNC roots exist on Windows only;
// elsewhere the one root is "/". Absent, empty or blank text gives the empty text, and so does
// text holding U+0000, which names no path the system could take.
[[nodiscard]] std::string normalize_gta_folder(std::optional<std::string_view> folder);

} // namespace korvane::integration
