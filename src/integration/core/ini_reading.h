#pragma once

// The reading rules of the CLEO signal file: the INI dialect of Python's configparser with its
// defaults (strict, "=" and ":" as delimiters, "#" and ";" whole-line comments, indented
// continuation lines, a DEFAULT section, %-interpolation), over UTF-8 text.

#include <string_view>

namespace korvane::integration::detail {

// Whether `key` of `section` in the file's bytes reads as the integer 1. A missing section or key
// reads as 0. Any breach of the rules (invalid UTF-8, a syntax error, a duplicate, a bad
// interpolation, a value that is not an integer) answers false.
//
// Two choices where the rules leave room or need Unicode tables: a key with characters outside
// ASCII fails the read (its lower-case form would need full case mapping), and so does an
// interpolation that expands beyond 64 KiB.
[[nodiscard]] bool ini_value_is_one(std::string_view file_bytes, std::string_view section, std::string_view key);

} // namespace korvane::integration::detail
