#include "ui/settings/cleo_operations.h"

namespace korvane::ui {

namespace {

class SystemCleoOperations final : public CleoOperations {
public:
    integration::CleoStatus status(const QString& gta_folder) const override
    {
        return integration::get_cleo_korvane_status(gta_folder.toStdString());
    }

    integration::CleoInstallResult install(const QString& gta_folder) const override
    {
        return integration::install_cleo_korvane(gta_folder.toStdString());
    }
};

} // namespace

const CleoOperations& system_cleo_operations()
{
    static const SystemCleoOperations operations;
    return operations;
}

} // namespace korvane::ui
