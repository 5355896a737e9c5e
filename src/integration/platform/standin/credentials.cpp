/*
 * Simulates a credential vault in memory, in one static object shared by the platform functions
 * and the test controls. Read, write and delete each fold the target's case, let answer_call count
 * the call and hand out an armed failure, and touch the entries only when no failure fired. The
 * functions in the standin namespace arm failures, read the counts and put the whole state back to
 * empty.
 */
#include "integration/platform/credentials.h"

#include "integration/platform/standin/ascii_case.h"
#include "integration/platform/standin/credentials_control.h"
#include "integration/platform/windows_error.h"

#include <array>
#include <map>

namespace korvane::platform {

namespace {

struct ArmedFailure {
    standin::CredentialCall call;
    std::uint32_t error;
    // Without a target the failure fits every target of its call kind.
    std::optional<std::string> foldedTarget;
};

// The generic credentials of the simulated user, keyed by the case-folded target.
struct Vault {
    std::map<std::string, GenericCredential> entries;
    std::vector<ArmedFailure> failures;
    // Indexed by the value of CredentialCall, so the size must grow with that enumeration.
    std::array<int, 3> calls{};
};

Vault& vault()
{
    static Vault state;
    return state;
}

// Counts the call and answers the first failure armed for it, if any.
std::error_code answer_call(standin::CredentialCall call, const std::string& foldedTarget)
{
    Vault& state = vault();
    ++state.calls[static_cast<std::size_t>(call)];
    for (auto failure = state.failures.begin(); failure != state.failures.end(); ++failure) {
        if (failure->call == call && (!failure->foldedTarget || *failure->foldedTarget == foldedTarget)) {
            const std::error_code error = windows_error(failure->error);
            // The error is copied out before the erase destroys the element, and the return that
            // follows keeps the invalidated iterator from being advanced.
            state.failures.erase(failure);
            return error;
        }
    }
    return {};
}

} // namespace

CredentialRead read_generic_credential(std::string_view target)
{
    const std::string key = standin::fold_ascii_case(target);
    if (const std::error_code error = answer_call(standin::CredentialCall::Read, key))
        return {std::nullopt, error};
    const auto entry = vault().entries.find(key);
    if (entry == vault().entries.end())
        return {std::nullopt, windows_error(WindowsError::NotFound)};
    return {entry->second, {}};
}

std::error_code write_generic_credential(std::string_view target, const GenericCredential& credential)
{
    const std::string key = standin::fold_ascii_case(target);
    if (const std::error_code error = answer_call(standin::CredentialCall::Write, key))
        return error;
    // Overwrites an existing entry, also one written in another letter case: "Bob" and "BOB" both
    // land under "BOB".
    vault().entries[key] = credential;
    return {};
}

std::error_code delete_generic_credential(std::string_view target)
{
    const std::string key = standin::fold_ascii_case(target);
    if (const std::error_code error = answer_call(standin::CredentialCall::Delete, key))
        return error;
    if (vault().entries.erase(key) == 0)
        return windows_error(WindowsError::NotFound);
    return {};
}

namespace standin {

void fail_next_credential_call(CredentialCall call, std::uint32_t error, const std::optional<std::string>& target)
{
    std::optional<std::string> foldedTarget;
    if (target)
        foldedTarget = fold_ascii_case(*target);
    vault().failures.push_back({call, error, std::move(foldedTarget)});
}

int credential_calls(CredentialCall call)
{
    return vault().calls[static_cast<std::size_t>(call)];
}

void reset_credentials()
{
    vault() = Vault{};
}

} // namespace standin

} // namespace korvane::platform
