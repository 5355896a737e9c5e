#pragma once

// The CLEO inspection and installation as the dialogs reach them, so tests can script the states.

#include "integration/core/cleo_install.h"
#include "integration/core/cleo_status.h"

#include <QString>

namespace korvane::ui {

class CleoOperations {
public:
    virtual ~CleoOperations() = default;
    [[nodiscard]] virtual integration::CleoStatus status(const QString& gta_folder) = 0;
    [[nodiscard]] virtual integration::CleoInstallResult install(const QString& gta_folder) = 0;

protected:
    CleoOperations() = default;
    CleoOperations(const CleoOperations&) = default;
    CleoOperations& operator=(const CleoOperations&) = default;
};

// get_cleo_korvane_status and install_cleo_korvane on the real file system.
[[nodiscard]] CleoOperations& system_cleo_operations();

} // namespace korvane::ui
