#include "integration/platform/session_claim.h"

#include "integration/platform/nul_text.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The stand-in's claim is a real one between the host's processes: a Unix socket bound to a name in
// Linux's abstract namespace, which only one socket can have and which the kernel frees with the
// socket's last descriptor, when its process ends at the latest.

namespace korvane::platform {

namespace {

// A prefix of its own keeps claims apart from local servers that listen under the same name.
const std::string CLAIM_PREFIX = "Local\\";

} // namespace

SessionClaim SessionClaim::take(std::string_view name)
{
    if (holds_nul(name))
        return {NO_HANDLE, nul_text_error()};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string abstract = CLAIM_PREFIX + std::string(name);
    // The first byte stays 0: the abstract namespace.
    if (abstract.size() + 1 > sizeof address.sun_path)
        return {NO_HANDLE, windows_error(WindowsError::InvalidParameter)};
    std::memcpy(address.sun_path + 1, abstract.data(), abstract.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {NO_HANDLE, windows_error(WindowsError::AccessDenied)};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const int reason = errno;
        ::close(fd);
        return {NO_HANDLE,
            windows_error(reason == EADDRINUSE ? WindowsError::AlreadyExists : WindowsError::AccessDenied)};
    }
    return {fd, {}};
}

void SessionClaim::release()
{
    if (m_handle != NO_HANDLE)
        ::close(static_cast<int>(m_handle)); // a failed close leaves nothing to do
    m_handle = NO_HANDLE;
}

} // namespace korvane::platform
