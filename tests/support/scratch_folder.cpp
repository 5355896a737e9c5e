/*
 * Creates a uniquely named folder, builds paths and files inside it, and deletes it in the
 * destructor. Text goes through utf8() and from_utf8(), so names do not depend on the system's
 * narrow encoding. Failing to create the folder or write a file throws, while file system errors
 * during the clean-up are ignored.
 */
#include "support/scratch_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>

namespace korvane::testing {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path)
{
    // u8string() gives char8_t elements here, so they are copied one by one into a char string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path from_utf8(std::string_view text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

ScratchFolder::ScratchFolder()
{
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path()
            / ("korvane-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        // False means that the folder already exists; it is left alone and the next counter value
        // is tried.
        if (fs::create_directory(candidate)) {
            m_path = fs::canonical(candidate);
            // make_preferred() changes m_path in place, so both members hold the same form.
            m_text = utf8(m_path.make_preferred());
            return;
        }
    }
    throw std::runtime_error("cannot create a scratch folder");
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The folder itself comes first, since it must be accessible before its entries can be listed.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Windows deletes no read-only file; tests leave some behind.
    std::error_code walk;
    for (auto it = fs::recursive_directory_iterator(m_path, walk); !walk && it != fs::recursive_directory_iterator();
         it.increment(walk))
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

std::string ScratchFolder::child(std::string_view relative) const
{
    return utf8((m_path / from_utf8(relative)).make_preferred());
}

void ScratchFolder::writeFile(std::string_view relative, std::string_view content) const
{
    const fs::path file = m_path / from_utf8(relative);
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!stream)
        throw std::runtime_error("cannot write " + utf8(file));
}

} // namespace korvane::testing
