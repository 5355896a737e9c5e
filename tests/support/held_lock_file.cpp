#include "support/held_lock_file.h"

#include <stdexcept>

#ifdef _WIN32
#include "integration/platform/win32/wide_text.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace korvane::testing {

#ifdef _WIN32

struct HeldLockFile::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
};

HeldLockFile::HeldLockFile(std::string path) : m_handle(std::make_unique<Handle>())
{
    m_handle->file = CreateFileW(platform::win32::to_wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_handle->file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + path);
}

HeldLockFile::~HeldLockFile()
{
    CloseHandle(m_handle->file);
}

#else

struct HeldLockFile::Handle {
    int fd = -1;
};

HeldLockFile::HeldLockFile(std::string path) : m_handle(std::make_unique<Handle>())
{
    m_handle->fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_handle->fd < 0 || ::flock(m_handle->fd, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("cannot hold " + path);
}

HeldLockFile::~HeldLockFile()
{
    ::close(m_handle->fd);
}

#endif

} // namespace korvane::testing
