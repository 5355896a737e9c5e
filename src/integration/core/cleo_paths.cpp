/*
 * Turns a folder text into the full set of CLEO paths by joining fixed file names to one
 * normalised folder. The public overload finds where the program's own script lies and passes it
 * to the overload in detail, which does all the joining.
 */
#include "integration/core/cleo_paths.h"

#include "integration/core/constants.h"
#include "integration/core/gta_folder.h"
#include "integration/core/paths.h"

namespace korvane::integration {

CleoPaths cleo_korvane_paths(std::string_view gta_folder)
{
    return detail::cleo_korvane_paths(gta_folder, resource_path(CLEO_RESOURCE_RELATIVE));
}

namespace detail {

CleoPaths cleo_korvane_paths(std::string_view gta_folder, std::string bundled_script)
{
    CleoPaths paths;
    // Set before the folder is tested, so the early return for an empty folder still carries it.
    paths.bundled_script = std::move(bundled_script);
    const std::string folder = normalize_gta_folder(gta_folder);
    if (folder.empty())
        return paths;
    paths.gta_folder = folder;
    paths.gta_exe = path_join(folder, GTA_EXECUTABLE_FILENAME);
    paths.samp_exe = path_join(folder, SAMP_EXECUTABLE_FILENAME);
    paths.cleo_asi = path_join(folder, CLEO_ASI_FILENAME);
    paths.sampfuncs_asi = path_join(folder, SAMPFUNCS_ASI_FILENAME);
    paths.cleo_folder = path_join(folder, CLEO_FOLDER_NAME);
    // This and the next two paths build on cleo_folder, which must be set first.
    paths.ini_plugin = path_join(paths.cleo_folder, INI_PLUGIN_FILENAME);
    paths.installed_script = path_join(paths.cleo_folder, CLEO_SCRIPT_FILENAME);
    paths.signal_file = path_join(paths.cleo_folder, CLEO_SIGNAL_FILENAME);
    return paths;
}

} // namespace detail

} // namespace korvane::integration
