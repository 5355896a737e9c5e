/*
 * Forwards CLEO status and install requests to the integration functions, converting the folder to
 * UTF-8.
 */
#include "ui/settings/cleo_operations.h"

namespace korvane::ui {

namespace {

class SystemCleoOperations final : public CleoOperations {
public:
    integration::CleoStatus status(const QString& gta_folder) override
    {
        return integration::get_cleo_korvane_status(gta_folder.toStdString());
    }

    integration::CleoInstallResult install(const QString& gta_folder) override
    {
        return integration::install_cleo_korvane(gta_folder.toStdString());
    }
};

} // namespace

CleoOperations& system_cleo_operations()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // stored.
    static SystemCleoOperations operations;
    return operations;
}

} // namespace korvane::ui
