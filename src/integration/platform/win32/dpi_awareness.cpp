/*
 * Sets and reads the process's DPI awareness through functions looked up in shcore.dll at run
 * time, so the program still starts where they do not exist; nullopt then says so.
 */
#include "integration/platform/dpi_awareness.h"

#include "integration/platform/win32/dynamic_library.h"

namespace korvane::platform {

namespace {
using SetAwarenessFunction = HRESULT(WINAPI*)(int);
using GetAwarenessFunction = HRESULT(WINAPI*)(HANDLE, int*);
} // namespace

std::optional<std::int32_t> set_process_dpi_awareness(DpiAwareness awareness)
{
    const win32::DynamicLibrary shcore(L"shcore.dll");
    // The pointer is valid only while the library object above it lives.
    const auto setAwareness = shcore.resolve<SetAwarenessFunction>("SetProcessDpiAwareness");
    if (!setAwareness)
        return std::nullopt;
    // The raw HRESULT is passed on, failures included; nullopt means only that the function is
    // missing.
    return static_cast<std::int32_t>(setAwareness(static_cast<int>(awareness)));
}

std::optional<DpiAwareness> process_dpi_awareness()
{
    const win32::DynamicLibrary shcore(L"shcore.dll");
    const auto getAwareness = shcore.resolve<GetAwarenessFunction>("GetProcessDpiAwareness");
    if (!getAwareness)
        return std::nullopt;
    int value = 0;
    // A null process handle asks about the calling process.
    if (FAILED(getAwareness(nullptr, &value)))
        return std::nullopt;
    return static_cast<DpiAwareness>(value);
}

} // namespace korvane::platform
