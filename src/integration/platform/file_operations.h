#pragma once

// Files in a game folder: reading, writing, copying with metadata and replacing in one step, with
// Windows' semantics on both backends (a read-only file cannot be overwritten, replaced or
// deleted; a file another process holds open cannot be written, replaced or deleted). Paths are
// UTF-8 in the platform's own form.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::platform {

// How the rules above the seam tell failures apart.
enum class FileErrorClass {
    // Access denied, a write-protected medium, or a sharing or lock violation on a file that
    // another process holds.
    access_denied,
    // The name is taken (an exclusive creation found a file there).
    already_exists,
    other,
};

[[nodiscard]] FileErrorClass classify_file_error(const std::error_code& error);

// The system's own description of an error, without a trailing line end or blank.
[[nodiscard]] std::string describe_file_error(const std::error_code& error);

// The size of the regular file at the path, links followed; nullopt for a folder, a missing path
// or any error. Needs no read access: a file that another process holds exclusively has a size.
[[nodiscard]] std::optional<std::uint64_t> regular_file_size(std::string_view path);

// Reads the file from its start, up to `chunk_size` bytes a call, and hands each chunk to
// `consume` until a read returns nothing or `consume` answers false. Other readers and writers and
// a rename over the file stay possible meanwhile. The file is closed on every way out.
[[nodiscard]] std::error_code read_file_in_chunks(std::string_view path, std::size_t chunk_size,
    const std::function<bool(std::string_view chunk)>& consume);

// The whole content of a file; nullopt with `error` set when it cannot be opened or read.
[[nodiscard]] inline std::optional<std::string> read_whole_file(std::string_view path, std::error_code& error)
{
    std::string content;
    error = read_file_in_chunks(path, 64 * 1024, [&content](std::string_view chunk) {
        content.append(chunk);
        return true;
    });
    if (error)
        return std::nullopt;
    return content;
}

// Creates the file or truncates an existing one, writes `content` and closes it.
[[nodiscard]] std::error_code write_file(std::string_view path, std::string_view content);

// Creates a new empty file and closes it at once; never opens a file that already exists (that
// fails with the class already_exists).
[[nodiscard]] std::error_code create_file_exclusively(std::string_view path);

// Copies content, attributes (read-only included) and times; overwrites an existing destination.
// Windows: CopyFileExW with COPY_FILE_ALLOW_DECRYPTED_DESTINATION.
[[nodiscard]] std::error_code copy_file_with_metadata(std::string_view source, std::string_view destination);

// Copies the content alone; overwrites an existing destination.
[[nodiscard]] std::error_code copy_file_content(std::string_view source, std::string_view destination);

// Gives the destination the source's access and modification times and its read-only attribute.
[[nodiscard]] std::error_code copy_times_and_read_only(std::string_view source, std::string_view destination);

// Renames `source` onto `destination` in one step, replacing an existing destination file.
// Windows: MoveFileExW with MOVEFILE_REPLACE_EXISTING.
[[nodiscard]] std::error_code replace_file(std::string_view source, std::string_view destination);

[[nodiscard]] std::error_code remove_file(std::string_view path);

[[nodiscard]] bool is_read_only(std::string_view path);
[[nodiscard]] std::error_code set_read_only(std::string_view path, bool read_only);

} // namespace korvane::platform
