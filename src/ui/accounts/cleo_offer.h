#pragma once

// The CLEO install offer, made at most once per GTA folder in a run, and what the account dialogs
// and commands ask of the CLEO integration.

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

// Looking at and installing into a GTA folder; tests answer with prepared states.
class CleoService {
public:
    virtual ~CleoService() = default;
    [[nodiscard]] virtual integration::CleoStatus status(const QString& folder) = 0;
    [[nodiscard]] virtual integration::CleoInstallResult install(const QString& folder) = 0;

protected:
    CleoService() = default;
    CleoService(const CleoService&) = default;
    CleoService& operator=(const CleoService&) = default;
};

// The folder on disk and the program's own copy of the script.
class SystemCleoService final : public CleoService {
public:
    [[nodiscard]] integration::CleoStatus status(const QString& folder) override;
    [[nodiscard]] integration::CleoInstallResult install(const QString& folder) override;
};

} // namespace korvane::ui
