#include "integration/platform/lock_file_holder.h"

#include "integration/platform/nul_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

// The host's own locks, as the kernel lists them in /proc/locks: one line per lock, such as
// "1: FLOCK  ADVISORY  WRITE 4242 fe:00:1093 0 EOF" (holder, device major:minor in hex, inode);
// a process waiting for a lock has a line with "->" after the number.

namespace korvane::platform {

namespace {

bool is_own_process(pid_t pid)
{
    struct stat entry {};
    const std::string folder = "/proc/" + std::to_string(pid);
    return pid > 0 && ::stat(folder.c_str(), &entry) == 0 && entry.st_uid == ::geteuid();
}

// An exclusive flock held (not waited for) on the file `file`: its holder, or 0.
pid_t exclusive_flock_holder(const std::string& line, const struct stat& file)
{
    std::istringstream fields(line);
    std::string number;
    std::string kind;
    std::string advisory;
    std::string mode;
    long long pid = 0;
    std::string where;
    if (!(fields >> number >> kind) || kind != "FLOCK")
        return 0;
    if (!(fields >> advisory >> mode >> pid >> where) || mode != "WRITE")
        return 0;
    unsigned int major_number = 0;
    unsigned int minor_number = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major_number, &minor_number, &inode) != 3)
        return 0;
    const bool same = major_number == major(file.st_dev) && minor_number == minor(file.st_dev)
        && inode == static_cast<unsigned long long>(file.st_ino);
    return same ? static_cast<pid_t>(pid) : 0;
}

} // namespace

bool lock_file_held(std::string_view path)
{
    if (holds_nul(path))
        return false;
    struct stat file {};
    if (::lstat(std::string(path).c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        if (is_own_process(exclusive_flock_holder(line, file)))
            return true;
    }
    return false;
}

} // namespace korvane::platform
