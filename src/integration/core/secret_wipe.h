#pragma once

// Overwriting a password's buffers before they are let go, so that no copy of it stays behind in
// freed memory or in a moved-from text.

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::integration {

// Overwrites the whole buffer of `secret`, the bytes past its end included (a moved-from or shrunk
// buffer keeps its old contents there), in a way the compiler may not drop, and leaves it empty
// with its capacity.
void wipe_secret(std::string& secret) noexcept;
void wipe_secret(std::vector<std::uint8_t>& secret) noexcept;

// Wipes `secret` when the scope ends, whichever way it ends; after a move out of it, what the move
// left behind.
template <typename Secret>
class WipeOnExit {
public:
    explicit WipeOnExit(Secret& secret) noexcept : m_secret(secret) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { wipe_secret(m_secret); }

private:
    Secret& m_secret;
};

} // namespace korvane::integration
