#pragma once

// The CLEO install offer, made at most once per GTA folder in a run,.

#include "integration/core/cleo_install.h"
#include "integration/core/cleo_status.h"

#include <QSet>
#include <QString>

namespace korvane::ui {

// The folder as the CLEO rules see it, lower-cased: one folder written with other separators,
// letter case or a trailing separator gives one key.
[[nodiscard]] QString cleo_folder_key(const QString& folder);

// The folders the offer was made for in this run. It only grows.
class CleoPromptedFolders {
public:
    // Marks the folder as asked; false when it already was (the offer is then not made again).
    bool mark_asked(const QString& folder);
    [[nodiscard]] bool was_asked(const QString& folder) const;
    [[nodiscard]] qsizetype size() const { return m_keys.size(); }

private:
    QSet<QString> m_keys;
};

// The text of the box after a successful installation: the message, then the backup when there is one.
[[nodiscard]] QString install_report_text(const integration::CleoInstallResult& result);

} // namespace korvane::ui
