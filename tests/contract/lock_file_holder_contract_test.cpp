#include "integration/platform/lock_file_holder.h"
#include "support/held_lock_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace korvane::platform {
namespace {

namespace fs = std::filesystem;

enum class Found { held, let_go, leftover, read_only_leftover, nothing, folder };

struct Case {
    const char* what;
    Found found;
    bool held;
};

// What a start finds at its folder's lock path: only a live holder counts.
const Case CASES[] = {
    {"held as a running program holds it", Found::held, true},
    {"held, then let go", Found::let_go, false},
    {"a leftover no one holds", Found::leftover, false},
    {"a read-only leftover no one holds", Found::read_only_leftover, false},
    {"nothing", Found::nothing, false},
    {"a folder", Found::folder, false},
};

TEST(LockFileHolderContract, OnlyALiveHolderCounts)
{
    for (const Case& row : CASES) {
        SCOPED_TRACE(row.what);
        const testing::ScratchFolder folder;
        const std::string path = folder.child("korvane.lock");
        std::optional<testing::HeldLockFile> holder;
        switch (row.found) {
        case Found::held:
            holder.emplace(path);
            break;
        case Found::let_go:
            { const testing::HeldLockFile once(path); }
            break;
        case Found::leftover:
            folder.writeFile("korvane.lock", "4242\nkorvane\nhost\n");
            break;
        case Found::read_only_leftover:
            folder.writeFile("korvane.lock", "4242\nkorvane\nhost\n");
            fs::permissions(testing::from_utf8(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Found::nothing:
            break;
        case Found::folder:
            fs::create_directory(testing::from_utf8(path));
            break;
        }
        EXPECT_EQ(lock_file_held(path), row.held);
        // Asking takes nothing away from a holder.
        if (holder) {
            EXPECT_TRUE(lock_file_held(path));
        }
        if (row.found == Found::read_only_leftover)
            fs::permissions(testing::from_utf8(path), fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(LockFileHolderContract, APathWithANulIsNeverHeld)
{
    const testing::ScratchFolder folder;
    const std::string path = folder.child("korvane.lock");
    const testing::HeldLockFile holder(path);
    EXPECT_FALSE(lock_file_held(path + std::string(1, '\0') + "tail"));
}

} // namespace
} // namespace korvane::platform
