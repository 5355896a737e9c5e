#pragma once

// Moves the registry seam's current-user root to a fresh key of this test for the object's life,
// and removes that key with everything in it at the end. Every test that writes the registry holds
// one, so that run on a real machine it never touches the user's own keys (Software\SAMP is the
// SA:MP client's).

#include "integration/platform/processes.h"
#include "integration/platform/registry.h"

#include <atomic>
#include <string>

namespace korvane::testing {

class RegistrySandbox {
public:
    RegistrySandbox() : m_previous(platform::current_user_root()), m_root(joined(m_previous, fresh_name()))
    {
        platform::set_current_user_root("");
        static_cast<void>(platform::delete_current_user_key(m_root)); // a leftover of a killed run
        platform::set_current_user_root(m_root);
    }
    ~RegistrySandbox()
    {
        platform::set_current_user_root("");
        static_cast<void>(platform::delete_current_user_key(m_root));
        platform::set_current_user_root(m_previous);
    }
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    // The key that stands for HKEY_CURRENT_USER, as a path from the real HKEY_CURRENT_USER.
    [[nodiscard]] const std::string& root() const { return m_root; }

private:
    static std::string fresh_name()
    {
        static std::atomic<unsigned> counter{0};
        return "Software\\Korvane-test-" + std::to_string(platform::current_process_id()) + "-"
            + std::to_string(counter++);
    }
    static std::string joined(const std::string& parent, const std::string& name)
    {
        return parent.empty() ? name : parent + '\\' + name;
    }

    std::string m_previous;
    std::string m_root;
};

} // namespace korvane::testing
