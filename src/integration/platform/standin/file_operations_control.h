#pragma once

// Control of the stand-in's file operations, for tests. Stand-in builds only.

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::platform::standin {

// How another process shares a file it holds open.
enum class HeldSharing {
    // Others may read it (a reader such as the game or an editor).
    read_shared,
    // Others may not even read it.
    exclusive,
};

// Marks the file as held open by another process until it is released or the stand-in is reset.
// Writing, copying onto, renaming onto or away and deleting it then fail as on Windows; reading it
// fails too when the sharing is exclusive.
void hold_open_elsewhere(std::string_view path, HeldSharing sharing = HeldSharing::read_shared);
void release_held_file(std::string_view path);

enum class FileOperation { read, write, create_exclusively, copy, replace, remove, set_attributes };

// The next `operation` whose target (the destination of a copy or a replace) ends with
// `target_suffix` fails with `error`, once, before it touches anything. The first `passing` such
// operations still go through: a read that fails only after the file passed a first look.
void fail_next(FileOperation operation, std::string_view target_suffix, std::error_code error, int passing = 0);

// Runs once, right after the next replace_file succeeds, with its destination: another process
// that writes the file at that moment.
void after_next_replace(std::function<void(const std::string& destination)> action);

// Back to a file system that nobody else touches.
void reset_file_operations();

} // namespace korvane::platform::standin
