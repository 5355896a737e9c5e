#include "integration/cleo_service.h"

namespace korvane::integration {

namespace {

CleoInspector make_inspector(std::optional<std::string> bundled_script)
{
    if (bundled_script)
        return CleoInspector(std::move(*bundled_script));
    return CleoInspector();
}

} // namespace

SystemCleoService::SystemCleoService(std::optional<std::string> bundled_script)
    : m_inspector(make_inspector(std::move(bundled_script)))
{
}

CleoStatus SystemCleoService::status(const QString& gta_folder)
{
    return m_inspector.status(gta_folder.toStdString());
}

CleoInstallResult SystemCleoService::install(const QString& gta_folder)
{
    return m_inspector.install(gta_folder.toStdString());
}

} // namespace korvane::integration
