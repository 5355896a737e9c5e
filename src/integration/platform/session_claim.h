#pragma once

// A name that one holder at a time has, let go by the system when its process ends however it
// ends. On Windows a named mutex in the session's namespace; in the stand-in an flock on a file in
// the folder the claim guards, so that only the folder's own user can hold it, whatever the
// sandbox (network namespace) a process runs in.

#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace korvane::platform {

// Letters, digits and '-', at least one: what a claim may be named on both systems.
[[nodiscard]] constexpr bool is_claim_name(std::string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-')
            return false;
    }
    return true;
}

class SessionClaim {
public:
    // Claims `name` (see is_claim_name; any other is refused with WindowsError::InvalidParameter)
    // for the folder `folder` unless another holder has
    // it. The claim passes to no started process. Windows keys the claim on the name alone; the
    // stand-in keeps it in the file "<name>.claim" of `folder`, and trusts that file only when it is
    // known to be this user's own: reached without following a link, a regular file, owned by this
    // user and open to no one else. Anything else there makes no claim.
    [[nodiscard]] static SessionClaim take(std::string_view name, std::string_view folder);

    ~SessionClaim() { release(); }
    SessionClaim(SessionClaim&& other) noexcept
        : m_handle(std::exchange(other.m_handle, NO_HANDLE)), m_error(other.m_error), m_taken(other.m_taken)
    {
    }
    SessionClaim& operator=(SessionClaim&& other) noexcept
    {
        if (this != &other) {
            release();
            m_handle = std::exchange(other.m_handle, NO_HANDLE);
            m_error = other.m_error;
            m_taken = other.m_taken;
        }
        return *this;
    }
    SessionClaim(const SessionClaim&) = delete;
    SessionClaim& operator=(const SessionClaim&) = delete;

    // Whether this object holds the name.
    [[nodiscard]] bool held() const { return m_handle != NO_HANDLE; }
    // Whether another holder has the name, this caller allowed to open it or not.
    [[nodiscard]] bool taken() const { return m_taken; }
    // Why it is not held: WindowsError::AlreadyExists when another holder has the name,
    // WindowsError::AccessDenied on Windows when one has it that this caller may not open (also
    // taken), another code when no claim was made at all. Empty while it is held.
    [[nodiscard]] std::error_code error() const { return m_error; }
    // Lets the name go now rather than at the object's end.
    void release();

private:
    // The backend's handle; -1 stands for none on both systems.
    static constexpr std::intptr_t NO_HANDLE = -1;
    SessionClaim(std::intptr_t handle, std::error_code error, bool taken = false)
        : m_handle(handle), m_error(error), m_taken(taken)
    {
    }

    std::intptr_t m_handle = NO_HANDLE;
    std::error_code m_error;
    bool m_taken = false;
};

} // namespace korvane::platform
