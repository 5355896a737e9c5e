/*
 * Builds the paths afresh for each folder around one shared bundled script.
 */
#include "integration/core/cleo_examiner.h"

#include "integration/core/cleo_paths.h"

namespace korvane::integration {

// The program's copy does not depend on a game folder, so an empty one is passed and only
// bundled_script is used.
CleoExaminer::CleoExaminer() : CleoExaminer(cleo_korvane_paths({}).bundled_script) {}

CleoExaminer::CleoExaminer(std::string bundled_script) : m_bundled(std::move(bundled_script)) {}

CleoStatus CleoExaminer::status(std::string_view gta_folder)
{
    return detail::cleo_status_of(detail::cleo_korvane_paths(gta_folder, m_bundled.path()), m_bundled);
}

CleoInstallResult CleoExaminer::install(std::string_view gta_folder) const
{
    return detail::install_cleo_korvane(
        detail::cleo_korvane_paths(gta_folder, m_bundled.path()), detail::system_install_seams());
}

} // namespace korvane::integration
