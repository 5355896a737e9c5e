#pragma once

// Saved passwords, one per nickname, in the Windows Credential Manager under KEYRING_SERVICE.
// Texts are UTF-8. No password ever reaches standard output or an error message.
//
// Layout, shared with the entries earlier releases left behind: the entry saved most recently, for
// whichever user, sits under the bare target (the service name); a user whose entry occupied the
// bare target when another was saved there keeps a copy under its user target
// ("<nickname>@<service>"). Targets compare without letter case, user names exactly.

#include <optional>
#include <string>
#include <string_view>

namespace korvane::integration {

// Copies the bare target's occupant to its own user target, then saves `password` for `nickname`
// under the bare target. On any failure answers false and writes one "[WARN] " line naming the
// failure (never the secret) to standard output; a failure while reading the occupant stops it
// before anything is written.
bool store_password(std::string_view nickname, std::string_view password);

// The bare entry when its user name is `nickname` (exactly; an empty nickname matches only an entry
// without a user name), else the entry under the nickname's user target when it is the nickname's
// own (a nickname in other letter case shares that target). nullopt when there is none or on any
// failure, which is not reported. An empty saved password comes back as "".
[[nodiscard]] std::optional<std::string> get_password(std::string_view nickname);

// What a read found: a password, no entry, or a store that could not be read.
struct PasswordRead {
    std::optional<std::string> password; // the saved password ("" for an empty one); nullopt for none
    bool failed = false;                 // the store failed, or the entry holds no readable text
};

// get_password that tells "no entry" from "the store could not be read". Reports nothing.
[[nodiscard]] PasswordRead read_password(std::string_view nickname);

// Removes the nickname's entries under the bare target and its user target; an entry of another
// user stays, and nothing takes the bare target's place. Every failure is ignored.
void delete_password(std::string_view nickname);

enum class PasswordMove {
    moved,           // the password is now saved under the new nickname, and only there
    nothing_to_move, // no password (or an empty one) under the old nickname, or the same nickname
    read_failed,     // the old entry could not be read: nothing was changed
    store_failed,    // the password could not be saved under the new nickname: the old entry stays
};

// The password of a renamed account follows its new nickname: saved under `new_nickname` first,
// and only once that succeeded removed from `old_nickname`. A rename that changes only letter case
// keeps the password readable: entries belong to their exact user name, so removing the old one
// never touches the one just saved, although both share their targets.
[[nodiscard]] PasswordMove move_password(std::string_view old_nickname, std::string_view new_nickname);

} // namespace korvane::integration
