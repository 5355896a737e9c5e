/*
 * Carries out the file operations with POSIX calls and answers the simulated refusals before the
 * call that would change the disk. Functions taking a path reject text with a NUL first, so such a
 * call leaves armed failures unspent; where an operation can be made to fail, the armed failure
 * comes next, ahead of the real checks. Reads and copies share read_chunks, and writes and copies
 * share write_through. Held files, armed failures and the replace hook live in one static state
 * that the standin functions fill.
 */
#include "integration/platform/file_operations.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/standin/file_operations_control.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The stand-in's files are the host's real ones. What Windows adds on top is simulated here: a
// read-only file cannot be overwritten, replaced or deleted (whoever runs the tests, root
// included), and a file another process holds open cannot be written, replaced or deleted.

namespace korvane::platform {

namespace {

namespace fs = std::filesystem;

// The stand-in's answers, chosen to match what Windows reports for the same case.
std::error_code access_denied()
{
    return std::make_error_code(std::errc::permission_denied);
}

// ERROR_SHARING_VIOLATION on Windows.
std::error_code sharing_violation()
{
    return std::make_error_code(std::errc::device_or_resource_busy);
}

std::error_code errno_error()
{
    // Takes errno as it stands, so it has to run right after the failed call, before another call
    // can overwrite the value.
    return {errno, std::generic_category()};
}

struct InjectedFailure {
    standin::FileOperation operation;
    // Compared with the end of the path text as the caller passed it, not with its resolved form;
    // an empty suffix fits every path.
    std::string suffix;
    std::error_code error;
    int passing = 0; // matching operations that still go through first
};

struct FileOperationsState {
    std::map<std::string, standin::HeldSharing> held;
    std::vector<InjectedFailure> failures;
    std::function<void(const std::string&)> afterReplace;
};

FileOperationsState& state()
{
    static FileOperationsState instance;
    return instance;
}

// Turns different spellings of an existing file, through "..", "." or symbolic links, into one
// key, so a hold set under one spelling is found under another. When the file system cannot be
// asked, the text alone is normalised.
std::string key_of(std::string_view path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::path(path), error);
    if (error)
        resolved = fs::path(path).lexically_normal();
    return resolved.string();
}

std::optional<standin::HeldSharing> held_sharing(std::string_view path)
{
    const auto& held = state().held;
    const auto found = held.find(key_of(path));
    if (found == held.end())
        return std::nullopt;
    return found->second;
}

// The first fitting entry in arming order decides alone. While its passing count is above zero it
// lets the operation through and ends the search, so later entries are neither counted down nor
// fired. With passing = 2, the first two matching operations go through, the third gets the error,
// and the entry is then gone.
std::optional<std::error_code> take_injected_failure(standin::FileOperation operation, std::string_view target)
{
    auto& failures = state().failures;
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        if (it->operation == operation && target.ends_with(it->suffix)) {
            if (it->passing > 0) {
                --it->passing;
                return std::nullopt;
            }
            const std::error_code error = it->error;
            failures.erase(it);
            return error;
        }
    }
    return std::nullopt;
}

// Follows symbolic links. Every failure of stat gives nullopt, not just a missing file; callers
// that need the reason take it from errno straight afterwards.
std::optional<struct stat> status_of(std::string_view path)
{
    struct stat information {};
    if (::stat(std::string(path).c_str(), &information) != 0)
        return std::nullopt;
    return information;
}

// The owner's write bit alone decides: mode 0444 is read-only, 0644 is not, and 0466 is, although
// others may write.
bool mode_is_read_only(const struct stat& information)
{
    return (information.st_mode & S_IWUSR) == 0;
}

// Why Windows would refuse to open an existing file for writing (or to replace or delete it).
std::optional<std::error_code> write_refusal(std::string_view path)
{
    // Either kind of sharing blocks writing. Being tested first, a hold wins over the mode, so a
    // held read-only file reports the sharing violation. A missing file meets no refusal, which
    // lets write_through create it.
    if (held_sharing(path))
        return sharing_violation();
    const std::optional<struct stat> information = status_of(path);
    if (information && (S_ISDIR(information->st_mode) || mode_is_read_only(*information)))
        return access_denied();
    return std::nullopt;
}

// Why Windows would refuse to open the file for reading.
std::optional<std::error_code> read_refusal(std::string_view path)
{
    // A file that is not held yields an empty optional, which compares unequal to exclusive, so
    // reading goes on; any other sharing also permits reading.
    if (held_sharing(path) == standin::HeldSharing::exclusive)
        return sharing_violation();
    const std::optional<struct stat> information = status_of(path);
    if (information && S_ISDIR(information->st_mode))
        return access_denied();
    return std::nullopt;
}

// A POSIX descriptor closed when it goes.
class Descriptor {
public:
    // Takes ownership of the descriptor. A negative value, as a failed open returns, is accepted
    // and never closed.
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would close the same descriptor number twice, the second time perhaps after it was
    // given to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] bool valid() const { return m_descriptor >= 0; }
    [[nodiscard]] int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

std::error_code write_all(int descriptor, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR)
                continue;
            return errno_error();
        }
        // write may accept less than it was offered: if 4 of 10 bytes go out, the next round
        // offers the remaining 6.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Hands the file over piece by piece. A `consume` that returns false stops the reading without an
// error, so a caller that stops because of its own failure must remember that failure itself. The
// view points into a buffer that the next read overwrites and must not be kept.
std::error_code read_chunks(std::string_view path, std::size_t chunk_size,
    const std::function<bool(std::string_view chunk)>& consume)
{
    if (const auto refusal = read_refusal(path))
        return *refusal;
    const Descriptor file(::open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return errno_error();
    // A size of 0 is raised to 1, because a read of zero bytes returns 0 and would pass for the
    // end of the file.
    std::vector<char> buffer(std::max<std::size_t>(chunk_size, 1));
    for (;;) {
        const ssize_t received = ::read(file.get(), buffer.data(), buffer.size());
        if (received < 0) {
            if (errno == EINTR)
                continue;
            return errno_error();
        }
        // At the end of the file `consume` is not called, so an empty file produces no chunk at
        // all.
        if (received == 0 || !consume(std::string_view(buffer.data(), static_cast<std::size_t>(received))))
            return {};
    }
}

// Creates or truncates `path` and fills it with what `fill` hands over.
std::error_code write_through(std::string_view path,
    const std::function<std::error_code(const std::function<std::error_code(std::string_view)>&)>& fill)
{
    // Must come before the open, whose O_TRUNC would already have emptied a file that is meant to
    // be refused.
    if (const auto refusal = write_refusal(path))
        return *refusal;
    const Descriptor file(::open(std::string(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.valid())
        return errno_error();
    // The writer handed to `fill` refers to the local descriptor and must not outlive this call.
    // If `fill` fails, the bytes written so far stay in the file.
    return fill([&file](std::string_view chunk) { return write_all(file.get(), chunk); });
}

std::error_code copy_content(std::string_view source, std::string_view destination)
{
    // The source is checked before write_through opens the destination, so a refused or missing
    // source neither creates nor empties the destination.
    if (const auto refusal = read_refusal(source))
        return *refusal;
    if (!status_of(source))
        return errno_error();
    return write_through(destination, [source](const auto& write) {
        std::error_code writeError;
        // Copies in pieces of 65536 bytes. A failed write returns false to stop the loop, which
        // read_chunks reports as success; the error therefore travels in writeError and is
        // returned when reading itself had none.
        const std::error_code readError = read_chunks(source, 1u << 16, [&](std::string_view chunk) {
            writeError = write(chunk);
            return !writeError;
        });
        return readError ? readError : writeError;
    });
}

} // namespace

FileErrorClass classify_file_error(const std::error_code& error)
{
    // device_or_resource_busy is what sharing_violation returns, so a held file falls into the
    // same class as a read-only one.
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted
        || error == std::errc::read_only_file_system || error == std::errc::device_or_resource_busy
        || error == std::errc::text_file_busy)
        return FileErrorClass::access_denied;
    if (error == std::errc::file_exists)
        return FileErrorClass::already_exists;
    return FileErrorClass::other;
}

std::string describe_file_error(const std::error_code& error)
{
    return error.message();
}

std::optional<std::uint64_t> regular_file_size(std::string_view path)
{
    if (holds_nul(path))
        return std::nullopt;
    const std::optional<struct stat> information = status_of(path);
    // Directories and other special files have no size here; an empty regular file gives 0, which
    // differs from nullopt.
    if (!information || !S_ISREG(information->st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(information->st_size);
}

std::error_code read_file_in_chunks(std::string_view path, std::size_t chunk_size,
    const std::function<bool(std::string_view chunk)>& consume)
{
    if (holds_nul(path))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::read, path))
        return *injected;
    return read_chunks(path, chunk_size, consume);
}

std::error_code write_file(std::string_view path, std::string_view content)
{
    if (holds_nul(path))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::write, path))
        return *injected;
    // Passes the content on in one piece; with empty content write_all does nothing and the
    // truncated file stays empty.
    return write_through(path, [content](const auto& write) { return write(content); });
}

std::error_code create_file_exclusively(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::create_exclusively, path))
        return *injected;
    // O_EXCL makes the existence test and the creation one step, so of two callers only one
    // succeeds. The other gets EEXIST, which classify_file_error turns into already_exists.
    const Descriptor file(::open(std::string(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return file.valid() ? std::error_code() : errno_error();
}

std::error_code copy_file_with_metadata(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    // Copy failures are matched against the destination, so a suffix naming the source has no
    // effect.
    if (const auto injected = take_injected_failure(standin::FileOperation::copy, destination))
        return *injected;
    if (const std::error_code error = copy_content(source, destination))
        return error;
    // Runs after the content is in place and ends in set_read_only, so a failure armed for
    // set_attributes can fail this copy with the destination already filled.
    return copy_times_and_read_only(source, destination);
}

std::error_code copy_file_content(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::copy, destination))
        return *injected;
    return copy_content(source, destination);
}

std::error_code copy_times_and_read_only(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    const std::optional<struct stat> information = status_of(source);
    if (!information)
        return errno_error();
    // utimensat expects the access time first and the modification time second.
    const struct timespec times[2] = {information->st_atim, information->st_mtim};
    if (::utimensat(AT_FDCWD, std::string(destination).c_str(), times, 0) != 0)
        return errno_error();
    // Works in both directions: a writable source also takes the read-only state off the
    // destination.
    return set_read_only(destination, mode_is_read_only(*information));
}

std::error_code replace_file(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::replace, destination))
        return *injected;
    // A missing source is reported ahead of any hold or refusal on either side.
    if (!status_of(source))
        return errno_error();
    if (held_sharing(source))
        return sharing_violation();
    // Windows answers access denied for a held target, unlike a write, which meets a sharing violation.
    if (write_refusal(destination))
        return access_denied();
    // rename puts the source in place of an existing destination in one step, so the name never
    // goes missing in between.
    if (::rename(std::string(source).c_str(), std::string(destination).c_str()) != 0)
        return errno_error();
    // The hook is taken out of the state before it runs, so it fires once and may itself arm a new
    // one. A replace that failed earlier leaves it armed.
    if (auto action = std::exchange(state().afterReplace, nullptr))
        action(std::string(destination));
    return {};
}

std::error_code remove_file(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::remove, path))
        return *injected;
    if (held_sharing(path))
        return sharing_violation();
    if (const auto refusal = write_refusal(path))
        return *refusal;
    if (::unlink(std::string(path).c_str()) != 0)
        return errno_error();
    return {};
}

bool is_read_only(std::string_view path)
{
    if (holds_nul(path))
        return false;
    const std::optional<struct stat> information = status_of(path);
    // A file whose status cannot be read counts as not read-only.
    return information && mode_is_read_only(*information);
}

std::error_code set_read_only(std::string_view path, bool read_only)
{
    if (holds_nul(path))
        return nul_text_error();
    if (const auto injected = take_injected_failure(standin::FileOperation::set_attributes, path))
        return *injected;
    const std::optional<struct stat> information = status_of(path);
    if (!information)
        return errno_error();
    // Read-only removes the write bits of owner, group and others, while writable restores the
    // owner's alone: 0666 becomes 0444, and going back gives 0644, not 0666.
    const mode_t writable = S_IWUSR | S_IWGRP | S_IWOTH;
    const mode_t mode = read_only ? (information->st_mode & ~writable) : (information->st_mode | S_IWUSR);
    // The mask drops the file type bits that st_mode carries besides the permissions.
    if (::chmod(std::string(path).c_str(), mode & 07777) != 0)
        return errno_error();
    return {};
}

namespace standin {

void hold_open_elsewhere(std::string_view path, HeldSharing sharing)
{
    // A second hold on the same file replaces the first one's sharing, and one release ends it;
    // holds are not counted.
    state().held[key_of(path)] = sharing;
}

void release_held_file(std::string_view path)
{
    state().held.erase(key_of(path));
}

void fail_next(FileOperation operation, std::string_view target_suffix, std::error_code error, int passing)
{
    state().failures.push_back({operation, std::string(target_suffix), error, passing});
}

void after_next_replace(std::function<void(const std::string& destination)> action)
{
    state().afterReplace = std::move(action);
}

void reset_file_operations()
{
    // Drops holds, armed failures and the replace hook together; files on the disk stay as they
    // are.
    state() = FileOperationsState{};
}

} // namespace standin

} // namespace korvane::platform
