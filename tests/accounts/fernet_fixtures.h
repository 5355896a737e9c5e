#pragma once

// The committed Fernet tokens made by an independent implementation (fixtures/fernet_tokens.json).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace korvane::testing {

struct FernetCase {
    std::string name;
    std::string token;
    // What the token decrypts to with the right key; nullopt when it must be rejected.
    std::optional<std::string> password;
};

struct FernetFixtures {
    std::string key;
    std::string wrongKey;
    std::vector<FernetCase> cases;

    [[nodiscard]] const FernetCase& named(const std::string& name) const;
};

[[nodiscard]] const FernetFixtures& fernet_fixtures();

} // namespace korvane::testing
