#pragma once

// "Close all": ends every running game in two passes 2000 ms apart, verifies a moment later that
// none is left, and only then marks the connected accounts closed.

#include "login/login_host.h"
#include "login/scheduler.h"

#include <memory>

namespace korvane::login {

class CloseAllGames {
public:
    CloseAllGames(LoginHost& host, Scheduler& scheduler);

    // The button's click.
    void close_all_accounts();

private:
    void check_and_force_kill();
    void verify_closed();
    void show_error(const char* what);
    void schedule(std::chrono::milliseconds delay, void (CloseAllGames::*step)());

    LoginHost& m_host;
    Scheduler& m_scheduler;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace korvane::login
