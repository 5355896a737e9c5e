/*
 * Reads, writes, copies and changes files named by UTF-8 paths. The functions that take a path
 * first refuse one holding a NUL, because the system would stop at it and act on a different,
 * shorter name. Handles are owned by UniqueHandle and so close on every return. Errors are taken
 * from the system right after the failing call; the functions that return a bool or an optional
 * drop the reason.
 */
#include "integration/platform/file_operations.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/win32/last_error.h"
#include "integration/platform/win32/unique_handle.h"
#include "integration/platform/win32/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace korvane::platform {

namespace {

// Lets others read, write, rename or delete the file while our handle is open, so reading does not
// get in their way.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

using win32::UniqueHandle;

// The caller must test the result before use, and fetch the error before making another system
// call.
UniqueHandle open(std::string_view path, DWORD access, DWORD share, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL)
{
    return UniqueHandle(CreateFileW(win32::to_wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr));
}

std::error_code write_all(HANDLE file, std::string_view content)
{
    while (!content.empty()) {
        // WriteFile counts in 32 bits, so long content goes in pieces of at most 1 GiB: 2.5 GiB
        // takes writes of 1, 1 and 0.5.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, content.data(), wanted, &written, nullptr))
            return win32::last_windows_error();
        // Advances by what was really written, so a short write is continued and not skipped over.
        content.remove_prefix(written);
    }
    return {};
}

} // namespace

FileErrorClass classify_file_error(const std::error_code& error)
{
    // The number means something only within its category: 5 is "access denied" in Windows, but an
    // input/output error in POSIX.
    if (error.category() != windows_category())
        return FileErrorClass::other;
    switch (error.value()) {
    // Files locked or held open by others count as denied too, along with write-protected media.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_DRIVE_LOCKED:
        return FileErrorClass::access_denied;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileErrorClass::already_exists;
    default:
        return FileErrorClass::other;
    }
}

std::string describe_file_error(const std::error_code& error)
{
    // A Windows code's message is the system's own description.
    return error.message();
}

std::optional<std::uint64_t> regular_file_size(std::string_view path)
{
    if (holds_nul(path))
        return std::nullopt;
    // Opening follows links; attribute access takes no part in sharing checks.
    const UniqueHandle file = open(path, FILE_READ_ATTRIBUTES, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !GetFileInformationByHandle(file.get(), &information))
        return std::nullopt;
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::nullopt;
    // Widened before the shift, which would otherwise overflow 32 bits. High 1 and low 5 give
    // 4'294'967'301 bytes.
    return (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
}

std::error_code read_file_in_chunks(std::string_view path, std::size_t chunk_size,
    const std::function<bool(std::string_view chunk)>& consume)
{
    if (holds_nul(path))
        return nul_text_error();
    const UniqueHandle file = open(path, GENERIC_READ, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
    if (!file)
        return win32::last_windows_error();
    // A size of 0 becomes 1, since a read of no bytes would look like the end of the file. The
    // upper bound keeps the size within a DWORD.
    std::vector<char> buffer(std::clamp<std::size_t>(chunk_size, 1, 1u << 30));
    for (;;) {
        DWORD received = 0;
        if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &received, nullptr))
            return win32::last_windows_error();
        // Success covers both the end of the file and a stop asked for by consume, so a caller
        // that stops early must remember it. An empty file never reaches consume, and a chunk is
        // valid only during its call.
        if (received == 0 || !consume(std::string_view(buffer.data(), received)))
            return {};
    }
}

std::error_code write_file(std::string_view path, std::string_view content)
{
    if (holds_nul(path))
        return nul_text_error();
    // CREATE_ALWAYS empties an existing file at once, so a write that fails later leaves partial
    // content, not the old one. Others may read meanwhile, but not write.
    const UniqueHandle file = open(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    if (!file)
        return win32::last_windows_error();
    return write_all(file.get(), content);
}

std::error_code create_file_exclusively(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    // CREATE_NEW checks and creates in one step, so of two callers racing for a path only one
    // succeeds. The other gets an error that classify_file_error reports as already_exists.
    const UniqueHandle file = open(path, GENERIC_WRITE, 0, CREATE_NEW);
    return file ? std::error_code() : win32::last_windows_error();
}

std::error_code copy_file_with_metadata(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    // CopyFileExW makes the copy CopyFile2 makes (content, attributes and times, the same flag);
    // Wine 8 lacks CopyFile2, so only this call can be checked by the Wine suite.
    if (!CopyFileExW(win32::to_wide(source).c_str(), win32::to_wide(destination).c_str(), nullptr, nullptr, nullptr,
            COPY_FILE_ALLOW_DECRYPTED_DESTINATION))
        return win32::last_windows_error();
    return {};
}

// Copies the bytes alone, leaving out the source's times and attributes.
std::error_code copy_file_content(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    // The source is opened first, so a missing one leaves the destination untouched.
    const UniqueHandle input = open(source, GENERIC_READ, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
    if (!input)
        return win32::last_windows_error();
    const UniqueHandle output = open(destination, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    if (!output)
        return win32::last_windows_error();
    std::vector<char> buffer(1u << 16);
    for (;;) {
        DWORD received = 0;
        if (!ReadFile(input.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &received, nullptr))
            return win32::last_windows_error();
        if (received == 0)
            return {};
        // Each block is written out in full before the buffer is filled again.
        if (const std::error_code error = write_all(output.get(), std::string_view(buffer.data(), received)))
            return error;
    }
}

std::error_code copy_times_and_read_only(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    FILETIME accessed{};
    FILETIME modified{};
    {
        const UniqueHandle input = open(source, FILE_READ_ATTRIBUTES, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        // The null argument is the creation time, which is neither read here nor changed below.
        if (!input || !GetFileTime(input.get(), nullptr, &accessed, &modified))
            return win32::last_windows_error();
    }
    {
        const UniqueHandle output = open(destination, FILE_WRITE_ATTRIBUTES, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        if (!output || !SetFileTime(output.get(), nullptr, &accessed, &modified))
            return win32::last_windows_error();
    }
    // Works in both directions: a writable source also clears the flag on the destination.
    return set_read_only(destination, is_read_only(source));
}

std::error_code replace_file(std::string_view source, std::string_view destination)
{
    if (holds_nul(source) || holds_nul(destination))
        return nul_text_error();
    // The source name is gone after success. Without MOVEFILE_COPY_ALLOWED, a move to another
    // volume fails and is not turned into a copy.
    if (!MoveFileExW(win32::to_wide(source).c_str(), win32::to_wide(destination).c_str(), MOVEFILE_REPLACE_EXISTING))
        return win32::last_windows_error();
    return {};
}

// Windows refuses to delete a read-only file, so its flag has to be cleared with set_read_only
// first.
std::error_code remove_file(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    return DeleteFileW(win32::to_wide(path).c_str()) ? std::error_code() : win32::last_windows_error();
}

// False also covers a path that is missing or cannot be queried.
bool is_read_only(std::string_view path)
{
    if (holds_nul(path))
        return false;
    const DWORD attributes = GetFileAttributesW(win32::to_wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::error_code set_read_only(std::string_view path, bool read_only)
{
    if (holds_nul(path))
        return nul_text_error();
    const std::wstring wide = win32::to_wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return win32::last_windows_error();
    // Changes one bit and keeps the rest: clearing it turns 0x21 into 0x20. A file with only that
    // bit would end at 0, and "no attributes" is written as FILE_ATTRIBUTE_NORMAL.
    DWORD wanted = read_only ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (wanted == 0)
        wanted = FILE_ATTRIBUTE_NORMAL;
    // When nothing changes, no write is made, so the right to change attributes is not needed.
    if (wanted != attributes && !SetFileAttributesW(wide.c_str(), wanted))
        return win32::last_windows_error();
    return {};
}

} // namespace korvane::platform
