#pragma once

// A second name for a file, made before the file is replaced, so that the earlier file can be put
// back by a rename: a rename writes no bytes, so it gets through where a write would be cut short.

#include <QString>

#include <filesystem>
#include <optional>

namespace korvane::accounts {

class EarlierFileLink {
public:
    // Links `path` under the fixed name `link_path_of(path)`, first removing whatever a run that
    // ended early left there. Where no hard link can be made, made() is false.
    explicit EarlierFileLink(const QString& path);
    // Removes the link, unless it was put back or is to stay on disk.
    ~EarlierFileLink();
    EarlierFileLink(const EarlierFileLink&) = delete;
    EarlierFileLink& operator=(const EarlierFileLink&) = delete;

    [[nodiscard]] static QString link_path_of(const QString& path);

    [[nodiscard]] bool made() const { return m_made; }
    // Renames the link over the file; nullopt once done, otherwise why it failed (the link stays).
    [[nodiscard]] std::optional<QString> put_back();
    // Leaves the link on disk for good, as the only whole copy of the earlier file; its path.
    [[nodiscard]] QString leave_on_disk();

private:
    QString m_linkPath;
    std::filesystem::path m_file;
    std::filesystem::path m_link;
    bool m_made = false;
};

} // namespace korvane::accounts
