#pragma once

#include <string>

namespace korvane::login {

// Overwrites the whole buffer of `secret`, the bytes past its end included (a moved-from text keeps
// its old characters there), in a way the compiler may not drop, and leaves it empty.
void wipe_secret(std::string& secret) noexcept;

} // namespace korvane::login
