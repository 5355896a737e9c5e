#pragma once

// A file that "another process" holds open for as long as the object lives: on Windows a real
// handle that shares reading only (or nothing), on the stand-in the same mark through its control.

#include <memory>
#include <string>

namespace korvane::testing {

class HeldFile {
public:
    enum class Sharing { read_shared, exclusive };

    explicit HeldFile(std::string path, Sharing sharing = Sharing::read_shared);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    std::string m_path;
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// True when the tests run under Wine rather than on Windows itself: Wine's ntdll names its version.
[[nodiscard]] bool running_under_wine();

} // namespace korvane::testing
