#pragma once

// The password store's entries as a test sees them: a test service of its own, cleared around each
// test, and comparisons of secrets that never print them.

#include "integration/core/credential_blob.h"
#include "integration/core/process_values.h"
#include "integration/platform/credentials.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace korvane::testing {

// Equal secrets; a failure says only how they differ in presence and length.
inline ::testing::AssertionResult same_secret(const std::optional<std::string>& actual,
    const std::optional<std::string>& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto shape = [](const std::optional<std::string>& secret) {
        return secret ? "a secret of " + std::to_string(secret->size()) + " bytes" : std::string("none");
    };
    return ::testing::AssertionFailure() << "got " << shape(actual) << ", expected " << shape(expected)
                                         << " (contents not shown)";
}

// Points KEYRING_SERVICE at a service of the tests' own and removes its entries for the given
// users before and after the test.
class CredentialServiceGuard {
public:
    explicit CredentialServiceGuard(std::initializer_list<std::string> users, std::string service = "KorvaneTestService")
        : m_users(users), m_previous(integration::process_values().KEYRING_SERVICE)
    {
        integration::process_values_for_testing().KEYRING_SERVICE = std::move(service);
        clear();
    }
    ~CredentialServiceGuard()
    {
        clear();
        integration::process_values_for_testing().KEYRING_SERVICE = m_previous;
    }
    CredentialServiceGuard(const CredentialServiceGuard&) = delete;
    CredentialServiceGuard& operator=(const CredentialServiceGuard&) = delete;

    [[nodiscard]] static std::string bare() { return integration::process_values().KEYRING_SERVICE; }
    [[nodiscard]] static std::string user_target(const std::string& user) { return user + "@" + bare(); }

private:
    void clear() const
    {
        static_cast<void>(platform::delete_generic_credential(bare()));
        for (const std::string& user : m_users)
            static_cast<void>(platform::delete_generic_credential(user_target(user)));
    }

    std::vector<std::string> m_users;
    std::string m_previous;
};

// What a target holds, as the store's layout describes it.
struct ExpectedEntry {
    std::string userName;
    std::string secret;
};

// The entry under `target` is exactly `expected` (or there is none), written in the store's own
// layout: UTF-16 blob, a comment, enterprise persistence.
inline ::testing::AssertionResult holds_entry(const std::string& target, const std::optional<ExpectedEntry>& expected)
{
    const platform::CredentialRead read = platform::read_generic_credential(target);
    if (!expected) {
        if (!read.credential)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << target << " holds an entry of \"" << read.credential->userName
                                             << "\", expected none";
    }
    if (!read.credential)
        return ::testing::AssertionFailure() << target << " holds no entry: " << read.error.message();
    if (read.credential->userName != expected->userName)
        return ::testing::AssertionFailure() << target << " holds an entry of \"" << read.credential->userName
                                             << "\", expected \"" << expected->userName << "\"";
    if (std::optional<std::vector<std::uint8_t>>(read.credential->blob) != integration::encode_credential_secret(expected->secret))
        return ::testing::AssertionFailure() << target << " holds another secret, or not as UTF-16 (contents not shown)";
    if (read.credential->comment.empty() || read.credential->persist != platform::CredentialPersist::Enterprise)
        return ::testing::AssertionFailure() << target << " lacks the comment or enterprise persistence";
    return ::testing::AssertionSuccess();
}

} // namespace korvane::testing
