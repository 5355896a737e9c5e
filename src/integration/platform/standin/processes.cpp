#include "integration/platform/processes.h"

#include "integration/platform/standin/desktop.h"

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace korvane::platform {

namespace {

standin::detail::ProcessTable& counted_table()
{
    standin::detail::ProcessTable& table = standin::detail::process_table();
    ++table.serviceCalls;
    return table;
}

} // namespace

std::error_code walk_processes(const std::function<bool(const ProcessEntry&)>& visit)
{
    standin::detail::ProcessTable& table = counted_table();
    // The snapshot: the map keeps identifiers ascending, one order the system may walk in.
    std::vector<ProcessEntry> snapshot;
    for (const auto& [id, process] : table.processes)
        snapshot.push_back({id, process.executableName, process.parentId});
    // Both values are fixed before the action runs, so an error it arms or heals applies from the
    // next listing. With five processes and listedBeforeError 2, two are visited and then the
    // error is returned; with 9, all five are visited first.
    const std::error_code error = table.listingError;
    const std::size_t reached = error ? std::min(table.listedBeforeError, snapshot.size()) : snapshot.size();
    // Copied first: the action may change the table.
    if (const std::function<void()> action = table.afterListing)
        action();
    for (std::size_t i = 0; i < reached; ++i) {
        // A visitor that stops the walk gets success even when an error is armed, because the walk
        // did not get as far as the failure.
        if (!visit(snapshot[i]))
            return {};
    }
    return error;
}

ProcessList list_processes()
{
    // Read before the walk, because the action after a listing may start processes and move the
    // clock; one started there on the next tick is then newer than listedAt.
    const ProcessCreationTime takenAt = standin::detail::process_table().clock;
    ProcessList list;
    list.error = walk_processes([&list](const ProcessEntry& entry) {
        list.processes.push_back(entry);
        return true;
    });
    list.listedAt = takenAt;
    return list;
}

std::optional<ProcessCreationTime> query_process_creation_time(ProcessId id)
{
    const standin::detail::ProcessTable& table = counted_table();
    const auto found = table.processes.find(id);
    if (found == table.processes.end()) {
        const auto exited = table.exitedButHeld.find(id);
        if (exited == table.exitedButHeld.end())
            return std::nullopt;
        return exited->second;
    }
    if (!found->second.openable)
        return std::nullopt;
    return found->second.creationTime;
}

std::optional<std::string> process_executable_name(ProcessId id)
{
    const standin::detail::ProcessTable& table = counted_table();
    const auto found = table.processes.find(id);
    if (found == table.processes.end() || !found->second.openable)
        return std::nullopt;
    return found->second.executableName;
}

TerminationOutcome terminate_process(ProcessId id, ProcessCreationTime creationTime, std::uint32_t exitCode)
{
    standin::detail::ProcessTable& table = counted_table();
    const auto found = table.processes.find(id);
    if (found == table.processes.end())
        return TerminationOutcome::Gone;
    const standin::SimulatedProcess& process = found->second;
    if (!process.openable)
        return TerminationOutcome::Refused;
    if (process.creationTime != creationTime)
        return TerminationOutcome::NotTheListedProcess;
    if (!process.terminable)
        return TerminationOutcome::Refused;
    table.ended.push_back({id, exitCode});
    standin::detail::end_process(table, found);
    return TerminationOutcome::Ended;
}

ProcessCreationTime system_time_now()
{
    // The stand-in's clock moves only when a process starts: now is the tick the next process will
    // get, so every running process is older and every later one at least as new.
    return standin::detail::process_table().clock + 1;
}

ProcessId current_process_id()
{
    return static_cast<ProcessId>(::getpid());
}

namespace standin {

ProcessId add_process(std::optional<std::string> executableName, ProcessId parentId)
{
    const detail::ProcessTable& table = detail::process_table();
    // Windows hands out identifiers in steps of four, and none that a hold keeps.
    ProcessId highest = table.processes.empty() ? 0 : table.processes.rbegin()->first;
    if (!table.exitedButHeld.empty())
        highest = std::max(highest, table.exitedButHeld.rbegin()->first);
    const ProcessId id = highest + 4;
    SimulatedProcess process{id, std::move(executableName)};
    process.parentId = parentId;
    add_process(process);
    return id;
}

void add_process(const SimulatedProcess& process)
{
    detail::ProcessTable& table = detail::process_table();
    if (detail::is_held(table, process.id))
        throw std::logic_error("Windows hands a held process's identifier to no other process");
    SimulatedProcess started = process;
    if (started.creationTime == 0)
        started.creationTime = ++table.clock;
    else
        table.clock = std::max(table.clock, started.creationTime);
    if (table.processes.contains(started.id))
        detail::destroy_windows_of(started.id);
    table.processes.insert_or_assign(started.id, std::move(started));
}

void remove_process(ProcessId id)
{
    detail::ProcessTable& table = detail::process_table();
    const auto found = table.processes.find(id);
    if (found == table.processes.end())
        detail::destroy_windows_of(id);
    else
        detail::end_process(table, found);
}

bool process_identifier_held(ProcessId id)
{
    return detail::is_held(detail::process_table(), id);
}

bool process_exists(ProcessId id)
{
    return detail::process_table().processes.contains(id);
}

std::optional<ProcessCreationTime> process_creation_time(ProcessId id)
{
    const detail::ProcessTable& table = detail::process_table();
    const auto found = table.processes.find(id);
    if (found == table.processes.end())
        return std::nullopt;
    return found->second.creationTime;
}

const std::vector<EndedProcess>& ended_processes()
{
    return detail::process_table().ended;
}

void set_system_time(ProcessCreationTime time)
{
    // The clock holds the tick before the next one, so 100 is stored as 99: system_time_now then
    // answers 100, and the next process is created at 100.
    detail::process_table().clock = time == 0 ? 0 : time - 1;
}

void fail_process_listing(std::error_code error, std::size_t listedBeforeError)
{
    detail::process_table().listingError = error;
    detail::process_table().listedBeforeError = listedBeforeError;
}

void run_after_process_listing(std::function<void()> action)
{
    detail::process_table().afterListing = std::move(action);
}

int process_service_calls()
{
    return detail::process_table().serviceCalls;
}

void reset_processes()
{
    detail::process_table() = detail::fresh_process_table();
}

namespace detail {

void end_process(ProcessTable& table, std::map<ProcessId, SimulatedProcess>::iterator process)
{
    const ProcessId id = process->first;
    if (is_held(table, id))
        table.exitedButHeld.insert_or_assign(id, process->second.creationTime);
    table.processes.erase(process);
    destroy_windows_of(id);
}

bool is_held(const ProcessTable& table, ProcessId id)
{
    return std::any_of(table.holds.begin(), table.holds.end(), [id](const auto& hold) { return hold.second == id; });
}

std::int64_t hold_process(ProcessTable& table, ProcessId id)
{
    // Never reset: a hold made before a reset lets go of nothing of the fresh table.
    static std::int64_t lastSerial = 0;
    table.holds.emplace(++lastSerial, id);
    return lastSerial;
}

void release_hold(ProcessTable& table, std::int64_t serial)
{
    const auto hold = table.holds.find(serial);
    if (hold == table.holds.end())
        return;
    const ProcessId id = hold->second;
    table.holds.erase(hold);
    if (!is_held(table, id))
        table.exitedButHeld.erase(id);
}

} // namespace detail

} // namespace standin

} // namespace korvane::platform
