#pragma once

// A child of the test process that is someone else: another user (nobody), a network namespace of
// its own, or both. It does what it is given, then keeps what that holds until the object ends.
// Linux only; switching user and namespace needs root, and a test that cannot switch skips.

#include <functional>
#include <sys/types.h>

namespace korvane::testing {

// The user nobody, whom Debian gives the same number everywhere.
inline constexpr uid_t NOBODY = 65534;

class ForeignProcess {
public:
    struct Who {
        bool nobody = false;
        bool ownNetwork = false;
    };
    enum class State { holding, hold_failed, cannot_switch };

    // Forks at once. The child keeps none of this process's files (locks included) but a pipe of its
    // own, switches, then runs `hold`, which tells whether it holds what it should. When the test
    // process has other threads, `hold` must make system calls only: it runs in a fork of them.
    ForeignProcess(Who who, const std::function<bool()>& hold);
    ~ForeignProcess();
    ForeignProcess(const ForeignProcess&) = delete;
    ForeignProcess& operator=(const ForeignProcess&) = delete;

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    State m_state = State::cannot_switch;
};

} // namespace korvane::testing
