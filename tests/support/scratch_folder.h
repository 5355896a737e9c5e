#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it at the end.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvane::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path as UTF-8 text in the platform's own form, without a trailing separator.
    [[nodiscard]] const std::string& path() const { return m_text; }
    [[nodiscard]] const std::filesystem::path& fsPath() const { return m_path; }

    // The path of `relative` inside the folder (joined with the platform's separator).
    [[nodiscard]] std::string child(std::string_view relative) const;

    // Writes `content` to `relative` inside the folder, creating parent folders.
    void writeFile(std::string_view relative, std::string_view content) const;

private:
    std::filesystem::path m_path;
    std::string m_text;
};

// UTF-8 text of a path, on every platform.
[[nodiscard]] std::string utf8(const std::filesystem::path& path);
[[nodiscard]] std::filesystem::path from_utf8(std::string_view text);

} // namespace korvane::testing
