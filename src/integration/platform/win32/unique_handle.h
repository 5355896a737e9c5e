#pragma once

// A kernel handle closed when the object goes.

#include <windows.h>

namespace korvane::platform::win32 {

class UniqueHandle {
public:
    // Either failure value of the Windows calls (nullptr or INVALID_HANDLE_VALUE) makes an empty object.
    explicit UniqueHandle(HANDLE handle) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~UniqueHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    [[nodiscard]] explicit operator bool() const { return m_handle != nullptr; }
    [[nodiscard]] HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

} // namespace korvane::platform::win32
