#pragma once

// The CLEO status of the accounts' GTA folders as the account table asks for it.

#include "integration/cleo_service.h"

#include <QHash>
#include <QString>

#include <optional>
#include <string>

namespace korvane::accounts {

// Most users keep every account in one folder, and a table rebuild asks for each row's status
// twice (status cell and selector): while a rebuild runs, each distinct folder is looked at once
// and its status reused; outside a rebuild, and at the next one, every question looks afresh.
class CleoFolderStatuses final : public integration::CleoService {
public:
    // The program's copy of the script beside the executable, or at `bundled_script`.
    explicit CleoFolderStatuses(std::optional<std::string> bundled_script = std::nullopt);
    // Asks `source`, which outlives it: the window's service, so the program's script is hashed
    // once per run for the table and the dialogs alike.
    explicit CleoFolderStatuses(integration::CleoService& source);

    [[nodiscard]] integration::CleoStatus status(const QString& gta_folder) override;
    [[nodiscard]] integration::CleoInstallResult install(const QString& gta_folder) override;

    // Reuses statuses from its creation to its end; scopes may nest.
    class RebuildScope {
    public:
        explicit RebuildScope(CleoFolderStatuses& statuses);
        ~RebuildScope();
        RebuildScope(const RebuildScope&) = delete;
        RebuildScope& operator=(const RebuildScope&) = delete;

    private:
        CleoFolderStatuses& m_statuses;
    };

    // How many folders were looked at so far (for tests and the benchmark).
    [[nodiscard]] int inspections() const { return m_inspections; }

private:
    std::optional<integration::SystemCleoService> m_ownSource;
    integration::CleoService& m_source;
    QHash<QString, integration::CleoStatus> m_rebuildCache;
    int m_rebuildDepth = 0;
    int m_inspections = 0;
};

} // namespace korvane::accounts
