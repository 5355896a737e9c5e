/*
 * Pairs each given folder with one bundled script, kept as a member across calls.
 */
#include "integration/core/cleo_inspector.h"

#include "integration/core/cleo_paths.h"

namespace korvane::integration {

CleoInspector::CleoInspector() : CleoInspector(cleo_korvane_paths({}).bundled_script) {}

CleoInspector::CleoInspector(std::string bundled_script) : m_bundled(std::move(bundled_script)) {}

CleoStatus CleoInspector::status(std::string_view gta_folder)
{
    return detail::cleo_status_of(detail::cleo_korvane_paths(gta_folder, m_bundled.path()), m_bundled);
}

// Only the script's path is handed on, so the install checks and hashes the program's copy from
// disk again.
CleoInstallResult CleoInspector::install(std::string_view gta_folder) const
{
    return detail::install_cleo_korvane(
        detail::cleo_korvane_paths(gta_folder, m_bundled.path()), detail::system_install_seams());
}

} // namespace korvane::integration
