/*
 * Builds game and program folders file by file and supplies fixed inputs for the installer, so
 * that tests can predict script bytes, backup names and temporary names. The helpers that add
 * files share one scratch folder, with the game under "GTA San Andreas" and the bundled script
 * under "program", so an install copies between separate trees.
 */
#include "support/cleo_fixture.h"

#include "integration/platform/file_operations.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace korvane::testing {

// The explicit length 7 is needed because the opening contains zero bytes; as a plain C string it
// would end after one byte. With 93 filler bytes the script is 100 bytes long.
std::string compiled_script(char variant)
{
    // The opening "0006: 0@ = -1" of a real script, then filler that tells the variants apart.
    std::string bytes("\x06\x00\x03\x00\x00\x04\xFF", 7);
    bytes.append(93, variant);
    return bytes;
}

integration::detail::InstallSeams fixed_install_seams(std::deque<std::string> names)
{
    // Shared, so that copies of the returned function draw from one queue and it outlives this
    // call; it also lets the const lambda remove names.
    auto queue = std::make_shared<std::deque<std::string>>(std::move(names));
    const auto clock = [] {
        std::tm time{};
        // std::tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
        time.tm_year = 2024 - 1900;
        time.tm_mon = 0;
        time.tm_mday = 2;
        time.tm_hour = 3;
        time.tm_min = 4;
        time.tm_sec = 5;
        return time;
    };
    const auto random = [queue] {
        if (queue->empty())
            return std::string("zzzzzzzz");
        std::string name = queue->front();
        queue->pop_front();
        return name;
    };
    return {clock, random};
}

std::string CleoFixture::in_folder(std::string_view relative) const
{
    return scratch.child(std::string("GTA San Andreas/").append(relative));
}

void CleoFixture::add(std::string_view relative, std::string_view content) const
{
    scratch.writeFile(std::string("GTA San Andreas/").append(relative), content);
}

void CleoFixture::add_game_files() const
{
    add("gta_sa.exe");
    add("samp.exe");
}

void CleoFixture::add_requirements() const
{
    add("CLEO.asi");
    add("SAMPFUNCS.asi");
    add("CLEO/IniFiles.cleo");
}

void CleoFixture::add_game_and_requirements() const
{
    add_game_files();
    add_requirements();
}

void CleoFixture::add_bundled_script(std::string_view content) const
{
    scratch.writeFile("program/resources/cleo/korvane.cs", content);
}

integration::CleoPaths CleoFixture::paths() const
{
    return integration::detail::cleo_korvane_paths(folder(), bundled_script());
}

std::string CleoFixture::content(std::string_view relative) const
{
    std::error_code error;
    return platform::read_whole_file(in_folder(relative), error).value_or("<missing>");
}

std::vector<std::string> CleoFixture::cleo_folder_names() const
{
    std::vector<std::string> names;
    std::error_code error;
    // With an error code passed in, a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(from_utf8(in_folder("CLEO")), error))
        names.push_back(utf8(entry.path().filename()));
    // Directory order is unspecified, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace korvane::testing
