#include "integration/core/password_store.h"

#include "integration/core/credential_blob.h"
#include "integration/core/diagnostics.h"
#include "integration/core/process_values.h"
#include "integration/core/secret_wipe.h"
#include "integration/platform/credentials.h"
#include "integration/platform/windows_error.h"

namespace korvane::integration {

namespace {

constexpr std::string_view ENTRY_COMMENT = "Korvane account password";

const std::string& bare_target()
{
    return process_values().KEYRING_SERVICE;
}

std::string user_target(std::string_view user)
{
    return std::string(user) + '@' + bare_target();
}

// One target's entry, or why it could not be read. A target without an entry is no failure. The
// entry's secret, whoever it belongs to, is wiped when the lookup goes; it is neither copied nor
// moved, so no other copy of the secret outlives it.
struct Lookup {
    Lookup() = default;
    Lookup(std::optional<platform::GenericCredential> foundEntry, std::optional<std::string> readFailure)
        : entry(std::move(foundEntry)), failure(std::move(readFailure))
    {
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
    ~Lookup()
    {
        if (entry)
            wipe_secret(entry->blob);
    }

    std::optional<platform::GenericCredential> entry;
    std::optional<std::string> failure;
};

Lookup look_up(const std::string& target)
{
    platform::CredentialRead read = platform::read_generic_credential(target);
    if (read.credential)
        return {std::move(read.credential), std::nullopt};
    if (read.error == platform::windows_error(platform::WindowsError::NotFound))
        return {};
    return {std::nullopt, describe_failure("CredReadW " + target, read.error)};
}

// The entry's password, or a failure when it holds no readable text.
PasswordRead read_secret(const platform::GenericCredential& entry)
{
    std::optional<std::string> secret = decode_credential_secret(entry.blob);
    if (!secret)
        return {std::nullopt, true};
    // A short password is copied out, not handed over.
    const WipeOnExit wipeLeftover(*secret);
    return {std::move(*secret), false};
}

// Writes one entry in the shared layout; the failure's description, if any.
std::optional<std::string> write_entry(const std::string& target, std::string_view user, std::vector<std::uint8_t> blob)
{
    platform::GenericCredential entry;
    entry.userName = std::string(user);
    entry.blob = std::move(blob);
    const WipeOnExit wipeBlob(entry.blob);
    entry.comment = std::string(ENTRY_COMMENT);
    entry.persist = platform::CredentialPersist::Enterprise;
    if (const std::error_code error = platform::write_generic_credential(target, entry))
        return describe_failure("CredWriteW " + target, error);
    return std::nullopt;
}

std::optional<std::string> store(std::string_view user, std::string_view secret)
{
    // A password that cannot be written must not move the occupant aside either.
    std::optional<std::vector<std::uint8_t>> blob = encode_credential_secret(secret);
    if (!blob)
        return std::string("the password is not valid UTF-8 text");
    const WipeOnExit wipeBlob(*blob);

    const Lookup occupant = look_up(bare_target());
    if (occupant.failure)
        return occupant.failure;
    if (occupant.entry) {
        // Written again as this store writes every secret, UTF-16; decoded text is always well-formed.
        std::optional<std::string> occupantSecret = decode_credential_secret(occupant.entry->blob);
        if (!occupantSecret)
            return "the entry under " + bare_target() + " holds no readable text";
        const WipeOnExit wipeOccupantSecret(*occupantSecret);
        const std::string& occupantUser = occupant.entry->userName;
        if (std::optional<std::string> failure
            = write_entry(user_target(occupantUser), occupantUser, *encode_credential_secret(*occupantSecret)))
            return failure;
    }
    return write_entry(bare_target(), user, std::move(*blob));
}

} // namespace

bool store_password(std::string_view nickname, std::string_view password)
{
    const std::optional<std::string> failure = store(nickname, password);
    if (!failure)
        return true;
    print_diagnostic("[WARN] Nu am putut salva parola pentru " + std::string(nickname) + ": " + *failure);
    return false;
}

PasswordRead read_password(std::string_view nickname)
{
    const Lookup bare = look_up(bare_target());
    if (bare.failure)
        return {std::nullopt, true};
    if (bare.entry && bare.entry->userName == nickname)
        return read_secret(*bare.entry);
    // Targets compare without letter case: "ana@" may hold the copy of "Ana", whose password must
    // not be typed for "ana".
    const Lookup own = look_up(user_target(nickname));
    if (own.failure)
        return {std::nullopt, true};
    if (!own.entry || own.entry->userName != nickname)
        return {};
    return read_secret(*own.entry);
}

std::optional<std::string> get_password(std::string_view nickname)
{
    PasswordRead read = read_password(nickname);
    if (!read.password)
        return std::nullopt;
    // A short password is copied out, not handed over.
    const WipeOnExit wipeLeftover(*read.password);
    return std::move(read.password);
}

PasswordMove move_password(std::string_view old_nickname, std::string_view new_nickname)
{
    if (old_nickname == new_nickname)
        return PasswordMove::nothing_to_move;
    PasswordRead saved = read_password(old_nickname);
    if (saved.failed)
        return PasswordMove::read_failed;
    if (!saved.password)
        return PasswordMove::nothing_to_move;
    const WipeOnExit wipeSaved(*saved.password);
    if (saved.password->empty())
        return PasswordMove::nothing_to_move;
    if (!store_password(new_nickname, *saved.password))
        return PasswordMove::store_failed;
    delete_password(old_nickname);
    return PasswordMove::moved;
}

void delete_password(std::string_view nickname)
{
    for (const std::string& target : {bare_target(), user_target(nickname)}) {
        const Lookup found = look_up(target);
        if (found.failure)
            return;
        if (!found.entry || found.entry->userName != nickname)
            continue;
        const std::error_code error = platform::delete_generic_credential(target);
        if (error && error != platform::windows_error(platform::WindowsError::NotFound))
            return;
    }
}

} // namespace korvane::integration
