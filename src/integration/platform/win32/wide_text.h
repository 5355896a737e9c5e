#pragma once

// UTF-8 <-> UTF-16 for the wide Windows calls.

#include <string>
#include <string_view>

namespace korvane::platform::win32 {

[[nodiscard]] std::wstring to_wide(std::string_view utf8);
[[nodiscard]] std::string to_utf8(std::wstring_view wide);

} // namespace korvane::platform::win32
