/*
 * Loads the Fernet test tokens from a JSON file once, on first use, and hands out the same
 * read-only set afterwards. A missing file, a missing key or an unknown case name throws, so a
 * broken fixture cannot pass as an empty one.
 */
#include "fernet_fixtures.h"

#include <fstream>
#include <stdexcept>

namespace korvane::testing {

const FernetCase& FernetFixtures::named(const std::string& name) const
{
    for (const FernetCase& fernetCase : cases) {
        if (fernetCase.name == name)
            return fernetCase;
    }
    throw std::out_of_range("no Fernet fixture " + name);
}

const FernetFixtures& fernet_fixtures()
{
    // Since the static set is const, references returned by named() on it stay valid until the
    // program ends.
    static const FernetFixtures fixtures = [] {
        std::ifstream file(KORVANE_ACCOUNTS_FIXTURES "/fernet_tokens.json", std::ios::binary);
        if (!file)
            throw std::runtime_error("missing fixture fernet_tokens.json");
        const nlohmann::json document = nlohmann::json::parse(file);
        FernetFixtures loaded;
        loaded.key = document.at("key").get<std::string>();
        loaded.wrongKey = document.at("wrong_key").get<std::string>();
        for (const nlohmann::json& entry : document.at("tokens")) {
            const nlohmann::json& password = entry.at("password");
            // A null password in the file marks a token that must be rejected and becomes nullopt,
            // which differs from an empty password.
            loaded.cases.push_back({entry.at("name").get<std::string>(), entry.at("token").get<std::string>(),
                password.is_null() ? std::nullopt : std::optional<std::string>(password.get<std::string>())});
        }
        return loaded;
    }();
    return fixtures;
}

} // namespace korvane::testing
