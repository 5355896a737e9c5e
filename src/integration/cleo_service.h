#pragma once

// The CLEO status and installation of GTA folders as the account table, the account dialogs and
// commands and the settings and information dialogs reach them, so tests can script the states.

#include "integration/core/cleo_examiner.h"

#include <QString>

#include <optional>
#include <string>

namespace korvane::integration {

class CleoService {
public:
    virtual ~CleoService() = default;
    // The folder as it is on disk now: every call looks at it afresh.
    [[nodiscard]] virtual CleoStatus status(const QString& gta_folder) = 0;
    [[nodiscard]] virtual CleoInstallResult install(const QString& gta_folder) = 0;

protected:
    CleoService() = default;
    CleoService(const CleoService&) = default;
    CleoService& operator=(const CleoService&) = default;
};

// The folders on disk against the program's own copy of the script, which is checked and hashed
// once for the object's life (a run, for the window's), not at every call. GUI thread only.
class SystemCleoService final : public CleoService {
public:
    // The program's copy beside the executable, or at `bundled_script`.
    explicit SystemCleoService(std::optional<std::string> bundled_script = std::nullopt);

    [[nodiscard]] CleoStatus status(const QString& gta_folder) override;
    [[nodiscard]] CleoInstallResult install(const QString& gta_folder) override;

private:
    CleoExaminer m_examiner;
};

} // namespace korvane::integration
