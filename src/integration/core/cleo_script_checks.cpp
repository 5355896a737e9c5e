/*
 * Examines script files by content: one test looks at size and opening bytes, the other hashes the
 * whole file. Both receive the file through a chunk callback, whose return value says whether more
 * is wanted, and neither keeps state between calls.
 */
#include "integration/core/cleo_script_checks.h"

#include "integration/platform/file_operations.h"
#include "integration/platform/sha256.h"

#include <array>

namespace korvane::integration::detail {

namespace {

constexpr std::uint64_t MINIMUM_SCRIPT_SIZE = 32;
constexpr std::size_t EXAMINED_BYTES = 64;
constexpr std::size_t DIGEST_CHUNK_SIZE = 1'048'576;
constexpr std::array<std::string_view, 3> SOURCE_TEXT_MARKERS = {"{$CLEO", "0000:", "//"};

bool is_ascii_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

bool is_compiled_cleo_script(std::string_view path)
{
    const std::optional<std::uint64_t> size = platform::regular_file_size(path);
    if (!size || *size < MINIMUM_SCRIPT_SIZE)
        return false;

    std::string start;
    const std::error_code error = platform::read_file_in_chunks(path, EXAMINED_BYTES, [&](std::string_view chunk) {
        // A chunk may hold more than is still needed: with 40 bytes collected, at most 24 are
        // taken, so start never exceeds 64 and the subtraction cannot wrap.
        start.append(chunk.substr(0, EXAMINED_BYTES - start.size()));
        return start.size() < EXAMINED_BYTES;
    });
    if (error)
        return false;

    std::string_view rest(start);
    // Without this, source text that opens with a blank line would match no marker: "\r\n// x" is
    // compared as "// x" and refused.
    while (!rest.empty() && is_ascii_space(rest.front()))
        rest.remove_prefix(1);
    for (const std::string_view marker : SOURCE_TEXT_MARKERS) {
        if (rest.starts_with(marker))
            return false;
    }
    return true;
}

std::optional<std::string> sha256_file(std::string_view path, std::error_code& error)
{
    platform::Sha256 hash;
    error = platform::read_file_in_chunks(path, DIGEST_CHUNK_SIZE, [&hash](std::string_view chunk) {
        hash.update(chunk);
        return true;
    });
    if (error)
        return std::nullopt;
    const std::optional<platform::Sha256::Digest> digest = hash.finish();
    // The read succeeded here, so error is still clear; it is set by hand to keep nullopt and a
    // set error together.
    if (!digest) {
        error = std::make_error_code(std::errc::io_error);
        return std::nullopt;
    }
    return platform::Sha256::hex(*digest);
}

} // namespace korvane::integration::detail
