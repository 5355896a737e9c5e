#pragma once

// Control of the stand-in desktop's credential vault, for tests. Stand-in builds only.

#include <cstdint>
#include <optional>
#include <string>

namespace korvane::platform::standin {

enum class CredentialCall { Read, Write, Delete };

// Makes the next call of that kind answer the Windows error `error` and change nothing; with a
// target, only the next such call on that target (compared without letter case). Each armed
// failure fires once, in the order they were armed.
void fail_next_credential_call(CredentialCall call, std::uint32_t error,
    const std::optional<std::string>& target = std::nullopt);

// How many calls of that kind the vault has answered since the last reset, failed ones included.
[[nodiscard]] int credential_calls(CredentialCall call);

// Back to an empty vault, no failure armed, no calls counted.
void reset_credentials();

} // namespace korvane::platform::standin
