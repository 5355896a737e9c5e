#pragma once

// The two file tests that the CLEO status and the installer share.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::integration::detail {

// The compiled-script test: a regular file (links followed) of at least 32 bytes whose first 64
// bytes, after leading ASCII white space, begin with none of the source-text markers "{$CLEO",
// "0000:" and "//". Any system error answers false.
[[nodiscard]] bool is_compiled_cleo_script(std::string_view path);

// SHA-256 of the whole file, read 1 MiB at a time, as 64 lower-case hexadecimal digits; nullopt
// with `error` set when the file cannot be opened or read.
[[nodiscard]] std::optional<std::string> sha256_file(std::string_view path, std::error_code& error);

} // namespace korvane::integration::detail
