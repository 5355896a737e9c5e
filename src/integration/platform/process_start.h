#pragma once

// Starting a program: its path, its arguments and its working folder, with no console window.
// Its identifier is handed back with a hold on it; nothing waits for the program or watches its exit.

#include "integration/platform/processes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace korvane::platform {

struct StartedProcess;

// Keeps a started process's identifier its own: while the hold lasts, the system hands the
// identifier to no other process, even once the process has exited (Windows keeps the process
// object while a handle to it is open). Let go at the object's end.
class ProcessHold {
public:
    ProcessHold() = default;
    ~ProcessHold() { release(); }
    ProcessHold(ProcessHold&& other) noexcept : m_handle(std::exchange(other.m_handle, NO_HANDLE)) {}
    ProcessHold& operator=(ProcessHold&& other) noexcept
    {
        if (this != &other) {
            release();
            m_handle = std::exchange(other.m_handle, NO_HANDLE);
        }
        return *this;
    }
    ProcessHold(const ProcessHold&) = delete;
    ProcessHold& operator=(const ProcessHold&) = delete;

    [[nodiscard]] bool held() const { return m_handle != NO_HANDLE; }
    // Lets the identifier go now rather than at the object's end.
    void release();

private:
    friend StartedProcess start_process(std::string_view, const std::vector<std::string>&, std::string_view);
    // The backend's handle; -1 stands for none on both systems.
    static constexpr std::intptr_t NO_HANDLE = -1;
    explicit ProcessHold(std::intptr_t handle) : m_handle(handle) {}

    std::intptr_t m_handle = NO_HANDLE;
};

struct StartedProcess {
    // Empty when the process was created; otherwise the Windows error, whose message() is the
    // system's own text (a missing program, a missing working folder, ...).
    std::error_code error;
    // The created process; 0 when none was. The processes it starts name it as their parent.
    ProcessId id = 0;
    // Held when the process was created.
    ProcessHold hold;
};

// CreateProcessW with CREATE_NO_WINDOW. `program` is the absolute path of the executable (UTF-8);
// the command line is `program` followed by `arguments`, joined by windows_command_line.
[[nodiscard]] StartedProcess start_process(
    std::string_view program, const std::vector<std::string>& arguments, std::string_view working_folder);

// Joins the elements into one Windows command line: one blank between elements; an element that is
// empty or holds a blank or a tab is enclosed in double quotes; a double quote inside an element is
// preceded by a backslash, and the backslashes right in front of it, or in front of the closing
// quote, are doubled; every other backslash stays single. Shared by both backends.
[[nodiscard]] std::string windows_command_line(const std::vector<std::string>& elements);

} // namespace korvane::platform
