/*
 * Writes and reads the login signal as a small INI file. Both functions work out the path afresh
 * from the folder text and share no state but the file itself; the reset prepares a sibling file
 * and swaps it in last, so a failed write leaves the signal untouched.
 */
#include "integration/core/cleo_signal.h"

#include "integration/core/cleo_paths.h"
#include "integration/core/constants.h"
#include "integration/core/ini_reading.h"
#include "integration/platform/file_operations.h"
#include "integration/platform/filesystem.h"

#include <optional>
#include <string>

namespace korvane::integration {

void reset_cleo_korvane_signal(std::string_view gta_folder)
{
    const CleoPaths paths = cleo_korvane_paths(gta_folder);
    // The path is tested first, so an empty folder text creates no directory; a non-zero error
    // code then ends the reset.
    if (paths.signal_file.empty() || platform::create_directories(paths.cleo_folder))
        return;
    const std::string temporary = paths.signal_file + ".tmp";
    if (platform::write_file(temporary, detail::RESET_SIGNAL_CONTENT))
        return;
    static_cast<void>(platform::replace_file(temporary, paths.signal_file));
}

bool read_cleo_korvane_signal(std::string_view gta_folder)
{
    const CleoPaths paths = cleo_korvane_paths(gta_folder);
    if (paths.signal_file.empty() || !platform::regular_file_size(paths.signal_file))
        return false;
    std::error_code error;
    const std::optional<std::string> content = platform::read_whole_file(paths.signal_file, error);
    return content && detail::ini_value_is_one(*content, CLEO_SIGNAL_SECTION, CLEO_SIGNAL_KEY);
}

} // namespace korvane::integration
