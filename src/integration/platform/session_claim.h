#pragma once

// A name that one holder in the user's session has at a time, let go by the system when its
// process ends however it ends: a named mutex in the session's namespace on Windows.

#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace korvane::platform {

class SessionClaim {
public:
    // Claims `name` (letters, digits and '-') unless a holder in the session has it. The claim
    // passes to no started process.
    [[nodiscard]] static SessionClaim take(std::string_view name);

    ~SessionClaim() { release(); }
    SessionClaim(SessionClaim&& other) noexcept
        : m_handle(std::exchange(other.m_handle, NO_HANDLE)), m_error(other.m_error)
    {
    }
    SessionClaim& operator=(SessionClaim&& other) noexcept
    {
        if (this != &other) {
            release();
            m_handle = std::exchange(other.m_handle, NO_HANDLE);
            m_error = other.m_error;
        }
        return *this;
    }
    SessionClaim(const SessionClaim&) = delete;
    SessionClaim& operator=(const SessionClaim&) = delete;

    // Whether this object holds the name.
    [[nodiscard]] bool held() const { return m_handle != NO_HANDLE; }
    // Why it does not: WindowsError::AlreadyExists when another holder has the name, another code
    // when the system made no claim at all. Empty while it is held.
    [[nodiscard]] std::error_code error() const { return m_error; }
    // Lets the name go now rather than at the object's end.
    void release();

private:
    // The backend's handle; -1 stands for none on both systems.
    static constexpr std::intptr_t NO_HANDLE = -1;
    SessionClaim(std::intptr_t handle, std::error_code error) : m_handle(handle), m_error(error) {}

    std::intptr_t m_handle = NO_HANDLE;
    std::error_code m_error;
};

} // namespace korvane::platform
