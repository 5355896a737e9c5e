#pragma once

// Binding of entry points at run time, for the facility probes and the DPI call.

#include <windows.h>

namespace korvane::platform::win32 {

// A system library loaded from the system folder only, never from the executable's or the current
// folder where a planted copy could wait, and freed when the object goes.
class DynamicLibrary {
public:
    explicit DynamicLibrary(const wchar_t* name) : m_module(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}
    ~DynamicLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    [[nodiscard]] bool loaded() const { return m_module != nullptr; }

    [[nodiscard]] bool has(const char* function) const
    {
        return m_module && GetProcAddress(m_module, function) != nullptr;
    }

    // The function as the given pointer type, or nullptr.
    template <typename Function>
    [[nodiscard]] Function resolve(const char* function) const
    {
        if (!m_module)
            return nullptr;
        // FARPROC must be cast to the real signature; going through void* keeps GCC's cast warning quiet.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, function)));
    }

private:
    HMODULE m_module;
};

} // namespace korvane::platform::win32
