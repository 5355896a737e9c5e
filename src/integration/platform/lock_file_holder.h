#pragma once

// Whether a live process holds a lock file, the way Qt's QLockFile holds its file while it is
// locked: which tells a run that holds a folder from a leftover that merely cannot be cleared.

#include <string_view>

namespace korvane::platform {

// True only when a live process is known to hold the regular file at `path` locked: on Windows, it
// is open for writing and shares only reading (other users cannot open a file of this user's
// profile); elsewhere, a process of this user holds an exclusive flock on it (the kernel's lock
// list names the holder; a lock of another user's process, who may read the file, counts for
// nothing). A link at the path is not followed: false. Nothing is opened at the path elsewhere than
// on Windows, so no lock of this process is let go.
[[nodiscard]] bool lock_file_held(std::string_view path);

} // namespace korvane::platform
