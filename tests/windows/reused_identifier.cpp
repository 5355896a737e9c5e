#include "reused_identifier.h"

#include <utility>
#include <vector>

namespace korvane::testing {

namespace {

// More than the 256 free identifiers that Wine's table keeps before it hands one out again.
constexpr std::size_t FREE_BEHIND = 300;
constexpr std::size_t MOST_THREADS = 5000;

bool identifier_in_use(DWORD id)
{
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {
        CloseHandle(process);
        return true;
    }
    if (HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, id)) {
        CloseHandle(thread);
        return true;
    }
    return false;
}

// The system frees an identifier a little after the last handle of its process or thread is closed.
bool becomes_free(DWORD id)
{
    for (int waited = 0; waited < 5000; waited += 2) {
        if (!identifier_in_use(id))
            return true;
        Sleep(2);
    }
    return false;
}

DWORD WINAPI wait_for_release(LPVOID release)
{
    WaitForSingleObject(static_cast<HANDLE>(release), INFINITE);
    return 0;
}

// Threads of this process that each hold one identifier until they are released.
class ParkedThreads {
public:
    ParkedThreads() = default;
    ParkedThreads(const ParkedThreads&) = delete;
    ParkedThreads& operator=(const ParkedThreads&) = delete;
    ~ParkedThreads() { static_cast<void>(release_all()); }

    [[nodiscard]] std::size_t size() const { return m_threads.size(); }

    // One more thread; its identifier, 0 when none could be made.
    DWORD park()
    {
        Parked parked{nullptr, CreateEventW(nullptr, TRUE, FALSE, nullptr), 0};
        if (!parked.release)
            return 0;
        parked.thread = CreateThread(
            nullptr, 64 * 1024, wait_for_release, parked.release, STACK_SIZE_PARAM_IS_A_RESERVATION, &parked.id);
        if (!parked.thread) {
            CloseHandle(parked.release);
            return 0;
        }
        m_threads.push_back(parked);
        return parked.id;
    }

    // Parks threads until one gets `id`; false when none did within the limit.
    bool park_until(DWORD id)
    {
        for (std::size_t made = 0; made < MOST_THREADS; ++made) {
            const DWORD got = park();
            if (got == 0)
                return false;
            if (got == id)
                return true;
        }
        return false;
    }

    // Ends the thread that holds `id` and waits until the system has freed it.
    bool release(DWORD id)
    {
        for (auto parked = m_threads.begin(); parked != m_threads.end(); ++parked) {
            if (parked->id == id) {
                end(*parked);
                m_threads.erase(parked);
                return becomes_free(id);
            }
        }
        return false;
    }

    // Ends every thread and waits until the system has freed their identifiers.
    bool release_all()
    {
        std::vector<Parked> threads = std::exchange(m_threads, {});
        for (const Parked& parked : threads)
            end(parked);
        bool all_free = true;
        for (const Parked& parked : threads)
            all_free = becomes_free(parked.id) && all_free;
        return all_free;
    }

private:
    struct Parked {
        HANDLE thread;
        HANDLE release;
        DWORD id;
    };

    static void end(const Parked& parked)
    {
        SetEvent(parked.release);
        WaitForSingleObject(parked.thread, INFINITE);
        CloseHandle(parked.thread);
        CloseHandle(parked.release);
    }

    std::vector<Parked> m_threads;
};

// Makes `count` identifiers free, to stand behind those freed before.
bool free_behind(std::size_t count)
{
    ParkedThreads behind;
    for (std::size_t i = 0; i < count; ++i) {
        if (behind.park() == 0)
            return false;
    }
    return behind.release_all();
}

} // namespace

SuspendedProcess::SuspendedProcess(const std::wstring& program)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
            nullptr, &startup, &m_process))
        m_process = {};
}

SuspendedProcess::SuspendedProcess(SuspendedProcess&& other) noexcept : m_process(std::exchange(other.m_process, {})) {}

SuspendedProcess::~SuspendedProcess()
{
    if (!m_process.hProcess)
        return;
    TerminateProcess(m_process.hProcess, 0);
    WaitForSingleObject(m_process.hProcess, 10000);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

std::optional<SuspendedProcess> start_suspended_with_identifier(DWORD id, const std::wstring& program)
{
    if (!becomes_free(id) || !free_behind(FREE_BEHIND))
        return std::nullopt;
    ParkedThreads parked;
    // Where `id` stands among the free identifiers is not known: a thread of ours takes it first.
    if (!parked.park_until(id))
        return std::nullopt;
    // Then it is freed again right behind a marker, with enough freed behind both.
    const DWORD marker = parked.park();
    while (parked.size() < FREE_BEHIND + 2) {
        if (parked.park() == 0)
            return std::nullopt;
    }
    if (marker == 0 || !parked.release(marker) || !parked.release(id) || !parked.release_all())
        return std::nullopt;
    // The thread that takes the marker leaves `id` next, for the process.
    if (!parked.park_until(marker) || identifier_in_use(id))
        return std::nullopt;
    SuspendedProcess process(program);
    if (process.id() != id)
        return std::nullopt;
    return process;
}

} // namespace korvane::testing
