/*
 * Tells whether the system offers what a facility needs: each probe loads one system library and
 * looks its functions up by name, calling none of them.
 */
#include "integration/platform/facilities.h"

#include "integration/platform/win32/dynamic_library.h"

#include <initializer_list>

namespace korvane::platform {

namespace {

// One missing name fails the whole probe. The library is released again on return, so a true
// answer leaves no pointers to use; callers must bind the functions themselves.
bool library_has_all(const wchar_t* library, std::initializer_list<const char*> functions)
{
    const win32::DynamicLibrary module(library);
    if (!module.loaded())
        return false;
    for (const char* function : functions) {
        if (!module.has(function))
            return false;
    }
    return true;
}

} // namespace

bool probe_registry_facility()
{
    return library_has_all(L"advapi32.dll", {"RegOpenKeyExW", "RegCreateKeyW", "RegSetValueExW", "RegCloseKey"});
}

// Covers the whole path from listing processes to opening, naming, timing and ending one.
bool probe_process_list_facility()
{
    return library_has_all(L"kernel32.dll",
        {"CreateToolhelp32Snapshot", "Process32FirstW", "Process32NextW", "OpenProcess",
            "QueryFullProcessImageNameW", "TerminateProcess", "GetProcessTimes", "CloseHandle"});
}

bool probe_windows_input_facility()
{
    // The virtual-key, message and show-command values are compiled in; the services are probed.
    return library_has_all(L"user32.dll",
        {"GetForegroundWindow", "IsWindow", "ShowWindow", "GetWindowThreadProcessId", "GetAsyncKeyState",
            "PostMessageW"});
}

} // namespace korvane::platform
