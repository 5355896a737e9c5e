/*
 * Forwards each request to one CleoExaminer kept for the service's life, with the folder converted
 * to UTF-8.
 */
#include "integration/cleo_service.h"

namespace korvane::integration {

namespace {

CleoExaminer make_examiner(std::optional<std::string> bundled_script)
{
    // Only an absent path selects the default copy; an empty string still counts as a path.
    if (bundled_script)
        return CleoExaminer(std::move(*bundled_script));
    return CleoExaminer();
}

} // namespace

SystemCleoService::SystemCleoService(std::optional<std::string> bundled_script)
    : m_examiner(make_examiner(std::move(bundled_script)))
{
}

CleoStatus SystemCleoService::status(const QString& gta_folder)
{
    return m_examiner.status(gta_folder.toStdString());
}

CleoInstallResult SystemCleoService::install(const QString& gta_folder)
{
    return m_examiner.install(gta_folder.toStdString());
}

} // namespace korvane::integration
