#pragma once

// A process of the test's own that takes over the identifier of a process that has exited, as the
// system does with identifiers once they are free. It is started suspended, never runs, and is
// ended with the object.

#include <windows.h>

#include <optional>
#include <string>

namespace korvane::testing {

class SuspendedProcess {
public:
    // CreateProcessW of `program` with CREATE_SUSPENDED; id() is 0 when it could not be started.
    explicit SuspendedProcess(const std::wstring& program);
    ~SuspendedProcess();
    SuspendedProcess(SuspendedProcess&& other) noexcept;
    SuspendedProcess& operator=(SuspendedProcess&&) = delete;
    SuspendedProcess(const SuspendedProcess&) = delete;
    SuspendedProcess& operator=(const SuspendedProcess&) = delete;

    [[nodiscard]] DWORD id() const { return m_process.dwProcessId; }

private:
    PROCESS_INFORMATION m_process{};
};

// Starts `program` suspended with the identifier `id`, which a process had that has exited and no
// handle keeps. Wine hands process and thread identifiers out of one table: once the table is full
// it hands out the free ones again, the longest free first, while at least 256 are free. So threads
// of this process are made to take the identifiers in front of `id`, and the process is started
// when `id` is next. nullopt when the system did not hand `id` on that way within a few thousand
// threads (Windows follows an order of its own).
[[nodiscard]] std::optional<SuspendedProcess> start_suspended_with_identifier(DWORD id, const std::wstring& program);

} // namespace korvane::testing
