#pragma once

// A lock file held the way Qt's QLockFile holds its own while locked, for as long as the object
// lives: on Windows open for reading and writing with only reading shared, elsewhere under an
// exclusive flock. The file is made when it is missing and keeps what it holds.

#include <memory>
#include <string>

namespace korvane::testing {

class HeldLockFile {
public:
    explicit HeldLockFile(std::string path);
    ~HeldLockFile();
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace korvane::testing
