#pragma once

// A root of the platform's file system, for tests that build absolute paths by hand.

namespace korvane::testing {

#ifdef _WIN32
inline constexpr const char* FILESYSTEM_ROOT = "C:\\";
#else
inline constexpr const char* FILESYSTEM_ROOT = "/";
#endif

} // namespace korvane::testing
