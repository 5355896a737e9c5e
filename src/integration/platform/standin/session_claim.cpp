#include "integration/platform/session_claim.h"

#include "integration/platform/nul_text.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The stand-in's claim is a real one between the host's processes: an exclusive flock on a file of
// the guarded folder, which one open file holds at a time and which the kernel lets go with that
// file's last descriptor, when its process ends at the latest. It lives in the folder rather than in
// a namespace of names that no user owns, so another user cannot take it first, and a process in
// another network namespace still meets it.

namespace korvane::platform {

namespace {

// Known to be this user's own, and so a claim no one else can hold or change: a regular file of
// this user that no one else may open. Opened without following a link, so this is the file itself.
bool is_own_private_file(int fd)
{
    struct stat entry {};
    if (::fstat(fd, &entry) != 0)
        return false;
    return S_ISREG(entry.st_mode) && entry.st_uid == ::geteuid() && (entry.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::error_code open_failure(int reason)
{
    if (reason == ENOENT || reason == ENOTDIR)
        return windows_error(WindowsError::FileNotFound);
    // A link (ELOOP) or a path this user may not use: no claim of its own can be there.
    return windows_error(WindowsError::AccessDenied);
}

} // namespace

SessionClaim SessionClaim::take(std::string_view name, std::string_view folder)
{
    if (!is_claim_name(name) || holds_nul(folder))
        return {NO_HANDLE, nul_text_error()};
    const std::string path = std::string(folder) + "/" + std::string(name) + ".claim";
    // Non-blocking: a FIFO at the path must not hold the start.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return {NO_HANDLE, open_failure(errno)};
    if (!is_own_private_file(fd)) {
        ::close(fd);
        return {NO_HANDLE, windows_error(WindowsError::AccessDenied)};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK)
            return {NO_HANDLE, windows_error(WindowsError::AlreadyExists), true};
        return {NO_HANDLE, windows_error(WindowsError::AccessDenied)};
    }
    return {fd, {}};
}

void SessionClaim::release()
{
    // Closing the file lets the flock go; the file stays, so that no two holders ever lock two files
    // of one name.
    if (m_handle != NO_HANDLE)
        ::close(static_cast<int>(m_handle)); // a failed close leaves nothing to do
    m_handle = NO_HANDLE;
}

} // namespace korvane::platform
