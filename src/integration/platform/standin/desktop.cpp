#include "integration/platform/standin/desktop.h"

#include <filesystem>

namespace korvane::platform::standin::detail {

ProcessTable fresh_process_table()
{
    ProcessTable table;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    SimulatedProcess self;
    self.id = current_process_id();
    self.executableName = error ? std::string("korvane") : executable.filename().string();
    // The clock steps before its value is taken, so this process gets creation time 1.
    self.creationTime = ++table.clock;
    table.processes.emplace(self.id, self);
    return table;
}

ProcessTable& process_table()
{
    static ProcessTable table = fresh_process_table();
    return table;
}

WindowTable& window_table()
{
    static WindowTable table;
    return table;
}

Keyboard& keyboard()
{
    static Keyboard state;
    return state;
}

void destroy_windows_of(ProcessId owner)
{
    WindowTable& table = window_table();
    std::erase_if(table.windows, [owner](const auto& entry) { return entry.second.owner == owner; });
    // The foreground handle must not name an erased window; 0 stands for none.
    if (!table.windows.contains(table.foreground))
        table.foreground = 0;
}

} // namespace korvane::platform::standin::detail
