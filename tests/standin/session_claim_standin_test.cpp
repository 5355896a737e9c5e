#include "integration/platform/lock_file_holder.h"
#include "integration/platform/session_claim.h"
#include "support/foreign_process.h"
#include "support/held_lock_file.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The stand-in's claim is a file of the guarded folder: these are what a folder of the host can
// hold that Windows' named mutexes have no counterpart for.

namespace korvane::platform {
namespace {

using testing::ForeignProcess;
using testing::ScratchFolder;

const std::string NAME = "korvane-standin-claim";

std::string claim_file(const ScratchFolder& folder)
{
    return folder.child(NAME + ".claim");
}

// A claim file as a first holder leaves it: this user's, a regular file, open to no one else.
void leave_right_claim_file(const std::string& path, mode_t mode = 0600)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchmod(fd, mode), 0);
    ::close(fd);
}

enum class AtPath {
    right_file,
    link_to_right_file,
    dangling_link,
    folder,
    fifo,
    other_users_file,
    group_readable,
    others_readable,
    others_writable,
};

struct TrustCase {
    const char* what;
    AtPath atPath;
    bool trusted;
};

// Each row differs from a right claim file in one condition alone.
const TrustCase TRUST_CASES[] = {
    {"a right file an earlier holder left", AtPath::right_file, true},
    {"a link to a right file", AtPath::link_to_right_file, false},
    {"a link to nothing", AtPath::dangling_link, false},
    {"a folder of this user's, open to no one else", AtPath::folder, false},
    {"a FIFO of this user's, open to no one else", AtPath::fifo, false},
    {"this user's file, readable by its group", AtPath::group_readable, false},
    {"this user's file, readable by others", AtPath::others_readable, false},
    {"this user's file, writable by others", AtPath::others_writable, false},
    // Last: a run that is not root skips from here.
    {"another user's file, open to no one else", AtPath::other_users_file, false},
};

TEST(SessionClaimStandin, OnlyAClaimFileKnownToBeTheUsersOwnIsTrusted)
{
    for (const TrustCase& row : TRUST_CASES) {
        SCOPED_TRACE(row.what);
        const ScratchFolder folder;
        const std::string path = claim_file(folder);
        const std::string elsewhere = folder.child("elsewhere");
        switch (row.atPath) {
        case AtPath::right_file:
            leave_right_claim_file(path);
            break;
        case AtPath::link_to_right_file:
            leave_right_claim_file(elsewhere);
            ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
            break;
        case AtPath::dangling_link:
            ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
            break;
        case AtPath::folder:
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
            break;
        case AtPath::fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case AtPath::other_users_file:
            leave_right_claim_file(path);
            if (::chown(path.c_str(), testing::NOBODY, testing::NOBODY) != 0)
                GTEST_SKIP() << "cannot give a file to another user (not root)";
            break;
        case AtPath::group_readable:
            leave_right_claim_file(path, 0640);
            break;
        case AtPath::others_readable:
            leave_right_claim_file(path, 0604);
            break;
        case AtPath::others_writable:
            leave_right_claim_file(path, 0602);
            break;
        }

        const SessionClaim claim = SessionClaim::take(NAME, folder.path());
        EXPECT_EQ(claim.held(), row.trusted) << claim.error().message();
        // Something else at the path is no holder either: the start goes on without a claim.
        EXPECT_FALSE(claim.taken());
        if (!row.trusted) {
            EXPECT_TRUE(claim.error());
            // Not a claim for anyone: a second start is not kept out by the first one's attempt.
            EXPECT_FALSE(SessionClaim::take(NAME, folder.path()).taken());
        }
        // A link is never followed: nothing is made or locked where it points.
        struct stat target {};
        if (row.atPath == AtPath::dangling_link) {
            EXPECT_NE(::lstat(elsewhere.c_str(), &target), 0);
        }
    }
}

// A folder as the user's own usually is: others may look in, but not write.
void open_to_look_in(const ScratchFolder& folder)
{
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
}

TEST(SessionClaimStandin, AnotherUserCannotTakeTheUsersClaim)
{
    for (const bool madeBefore : {false, true}) {
        SCOPED_TRACE(madeBefore ? "the claim file is there" : "no claim file yet");
        const ScratchFolder folder;
        open_to_look_in(folder);
        if (madeBefore)
            SessionClaim::take(NAME, folder.path()).release();
        const std::string path = folder.path();
        const ForeignProcess other({.nobody = true}, [&path] { return SessionClaim::take(NAME, path).held(); });
        if (other.state() == ForeignProcess::State::cannot_switch)
            GTEST_SKIP() << "cannot start a process of another user (not root)";
        EXPECT_EQ(other.state(), ForeignProcess::State::hold_failed);
        const SessionClaim own = SessionClaim::take(NAME, folder.path());
        EXPECT_TRUE(own.held()) << own.error().message();
    }
}

TEST(SessionClaimStandin, AHolderInAnotherNetworkNamespaceHasTheClaim)
{
    const ScratchFolder folder;
    const std::string path = folder.path();
    // Filled in the child's copy only, which keeps it until the child ends.
    std::optional<SessionClaim> kept;
    const ForeignProcess sandboxed({.ownNetwork = true}, [&path, &kept] {
        kept.emplace(SessionClaim::take(NAME, path));
        return kept->held();
    });
    if (sandboxed.state() == ForeignProcess::State::cannot_switch)
        GTEST_SKIP() << "cannot make a network namespace (not root, or no unshare)";
    ASSERT_EQ(sandboxed.state(), ForeignProcess::State::holding);
    const SessionClaim here = SessionClaim::take(NAME, folder.path());
    EXPECT_FALSE(here.held());
    EXPECT_TRUE(here.taken());
}

TEST(SessionClaimStandin, ALockOfAnotherUsersProcessIsNoHolderOfTheUsers)
{
    const ScratchFolder folder;
    open_to_look_in(folder);
    // A leftover lock as QLockFile makes it: readable by everyone.
    folder.writeFile("korvane.lock", "4242\nkorvane\nhost\n");
    const std::string lock = folder.child("korvane.lock");
    ASSERT_EQ(::chmod(lock.c_str(), 0644), 0);
    const ForeignProcess other({.nobody = true}, [&lock] {
        const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    if (other.state() == ForeignProcess::State::cannot_switch)
        GTEST_SKIP() << "cannot start a process of another user (not root)";
    ASSERT_EQ(other.state(), ForeignProcess::State::holding);
    EXPECT_FALSE(lock_file_held(lock));
}

TEST(SessionClaimStandin, ALockIsHeldWhateverTheHoldersNetworkNamespaceAndNeverThroughALink)
{
    const ScratchFolder folder;
    const std::string lock = folder.child("korvane.lock");
    const ForeignProcess sandboxed({.ownNetwork = true}, [&lock] {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    if (sandboxed.state() == ForeignProcess::State::cannot_switch)
        GTEST_SKIP() << "cannot make a network namespace (not root, or no unshare)";
    ASSERT_EQ(sandboxed.state(), ForeignProcess::State::holding);
    EXPECT_TRUE(lock_file_held(lock));
    const std::string link = folder.child("linked.lock");
    ASSERT_EQ(::symlink(lock.c_str(), link.c_str()), 0);
    EXPECT_FALSE(lock_file_held(link));
}

} // namespace
} // namespace korvane::platform
