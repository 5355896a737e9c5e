// Preloaded (LD_PRELOAD) into starts of the program by a test, never built into the program: holds
// each process's first knock on a running program (a connect() to a socket named korvane.sock)
// until two processes have knocked, so that two starts at once meet there on every run, whatever
// the machine's timing. The test names a folder of its own in KORVANE_TEST_KNOCK_MEETING; each
// process that arrives leaves a file there.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int MEETING_SIZE = 2;
constexpr auto PATIENCE = std::chrono::seconds(10);

// Whether this process has knocked before: the one piece of state a shim of the C library has.
std::atomic<bool> knocked{false};

bool is_knock(const sockaddr* address, socklen_t length)
{
    if (address == nullptr || address->sa_family != AF_UNIX || length <= sizeof(sa_family_t))
        return false;
    const auto* local = reinterpret_cast<const sockaddr_un*>(address);
    const std::string_view path(local->sun_path, ::strnlen(local->sun_path, sizeof local->sun_path));
    constexpr std::string_view NAME = "/korvane.sock";
    return path.size() >= NAME.size() && path.substr(path.size() - NAME.size()) == NAME;
}

int arrivals(const char* folder)
{
    DIR* listing = ::opendir(folder);
    if (listing == nullptr)
        return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(listing);
    return count;
}

void meet(const char* folder)
{
    const std::string mark = std::string(folder) + "/" + std::to_string(::getpid());
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (arrivals(folder) < MEETING_SIZE && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

extern "C" int connect(int fd, const sockaddr* address, socklen_t length)
{
    using Connect = int (*)(int, const sockaddr*, socklen_t);
    static const auto real = reinterpret_cast<Connect>(::dlsym(RTLD_NEXT, "connect"));
    const int result = real(fd, address, length);
    const char* folder = std::getenv("KORVANE_TEST_KNOCK_MEETING");
    if (folder == nullptr || !is_knock(address, length) || knocked.exchange(true))
        return result;
    const int reason = errno;
    meet(folder);
    errno = reason;
    return result;
}
