#include "support/foreign_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvane::testing {

namespace {

constexpr char HOLDING = 'h';
constexpr char HOLD_FAILED = 'f';
constexpr char CANNOT_SWITCH = 'n';

bool become(const ForeignProcess::Who& who)
{
    if (who.ownNetwork && ::unshare(CLONE_NEWNET) != 0)
        return false;
    if (who.nobody && (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
        return false;
    return true;
}

[[noreturn]] void run_child(const ForeignProcess::Who& who, const std::function<bool()>& hold, int ready, int release)
{
    // Nothing of the test's own: an inherited descriptor would keep its locks alive, and hand this
    // process files its user could not open.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != ready && fd != release)
            ::close(fd);
    }
    char state = CANNOT_SWITCH;
    if (become(who))
        state = hold() ? HOLDING : HOLD_FAILED;
    static_cast<void>(::write(ready, &state, 1));
    char ignored = 0;
    while (::read(release, &ignored, 1) > 0) {
    }
    ::_exit(0);
}

} // namespace

ForeignProcess::ForeignProcess(Who who, const std::function<bool()>& hold)
{
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0)
        run_child(who, hold, ready[1], release[0]);
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char state = CANNOT_SWITCH;
    if (m_pid > 0 && ::read(ready[0], &state, 1) == 1)
        m_state = state == HOLDING ? State::holding : state == HOLD_FAILED ? State::hold_failed : State::cannot_switch;
    ::close(ready[0]);
}

ForeignProcess::~ForeignProcess()
{
    // The child ends once its end of the pipe closes.
    if (m_release >= 0)
        ::close(m_release);
    if (m_pid > 0) {
        int status = 0;
        static_cast<void>(::waitpid(m_pid, &status, 0));
    }
}

} // namespace korvane::testing
