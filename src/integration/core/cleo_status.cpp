/*
 * Classifies a game folder by a fixed chain of checks, each of which can end the search: the
 * folder, the game files, the CLEO requirements, the installed script, the program's copy, and
 * last the two digests. The status starts at its defaults and is filled in as checks pass, so its
 * flags reflect how far the chain got. A BundledScript passed from call to call spares repeated
 * work on the program's copy.
 */
#include "integration/core/cleo_status.h"

#include "integration/core/cleo_script_checks.h"
#include "integration/core/constants.h"
#include "integration/platform/file_operations.h"
#include "integration/platform/filesystem.h"

#include <array>
#include <optional>

namespace korvane::integration {

namespace {

// A file the status checks for: its name as the user reads it, and where the folder's paths hold it.
struct CheckedFile {
    std::string_view shownName;
    // A pointer to member, so the tables can be constants and are applied to a given folder's
    // paths only in missing_files.
    std::string CleoPaths::*path;
};

// Without these the folder is no game installation.
constexpr std::array<CheckedFile, 2> GAME_FILES{{
    {GTA_EXECUTABLE_FILENAME, &CleoPaths::gta_exe},
    {SAMP_EXECUTABLE_FILENAME, &CleoPaths::samp_exe},
}};
// Without these the script cannot run.
constexpr std::array<CheckedFile, 3> CLEO_REQUIREMENTS{{
    {CLEO_ASI_FILENAME, &CleoPaths::cleo_asi},
    {SAMPFUNCS_ASI_FILENAME, &CleoPaths::sampfuncs_asi},
    {INI_PLUGIN_SHOWN_NAME, &CleoPaths::ini_plugin},
}};

// The names of the files whose paths hold no regular file (links followed; any error counts as
// missing, and so does a folder of that name).
template <std::size_t N>
std::vector<std::string> missing_files(const CleoPaths& paths, const std::array<CheckedFile, N>& files)
{
    std::vector<std::string> missing;
    for (const CheckedFile& file : files) {
        if (!platform::regular_file_size(paths.*file.path))
            missing.emplace_back(file.shownName);
    }
    return missing;
}

} // namespace

std::string_view cleo_state_name(CleoState state)
{
    switch (state) {
    case CleoState::invalid_folder:
        return "invalid_folder";
    case CleoState::missing_requirements:
        return "missing_requirements";
    case CleoState::missing_script:
        return "missing_script";
    case CleoState::bundle_missing:
        return "bundle_missing";
    case CleoState::ready_unverified:
        return "ready_unverified";
    case CleoState::ready:
        return "ready";
    case CleoState::outdated:
        return "outdated";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "invalid_folder";
}

CleoStatus get_cleo_korvane_status(std::string_view gta_folder)
{
    return detail::cleo_status_of(cleo_korvane_paths(gta_folder));
}

namespace detail {

bool BundledScript::is_valid()
{
    // Only success is remembered: after a false answer the file is tested again, so a copy that
    // turns up later is noticed. After a true one it is not looked at again.
    if (!m_valid)
        m_valid = is_compiled_cleo_script(m_path);
    return m_valid;
}

const std::optional<std::string>& BundledScript::digest()
{
    if (!m_digest) {
        std::error_code ignored;
        // A failed read leaves m_digest empty, which is what makes the next call try again. The
        // returned reference is to this member, so it must not outlive the object.
        m_digest = sha256_file(m_path, ignored);
    }
    return m_digest;
}

CleoStatus cleo_status_of(const CleoPaths& paths)
{
    // Lives for this call only, so nothing learnt about the copy carries over to the next status.
    BundledScript bundled(paths.bundled_script);
    return cleo_status_of(paths, bundled);
}

CleoStatus cleo_status_of(const CleoPaths& paths, BundledScript& bundled)
{
    CleoStatus status;
    // Fills only the base part; state, flags and message keep their defaults, which are already
    // the right answer for the return just below.
    static_cast<CleoPaths&>(status) = paths;

    if (paths.gta_folder.empty() || !platform::is_directory(paths.gta_folder))
        return status;

    // Game files are judged alone and first: a folder lacking both samp.exe and CLEO.asi reports
    // only samp.exe.
    status.missing = missing_files(paths, GAME_FILES);
    if (!status.missing.empty()) {
        status.message = "The selected folder is not a valid GTA SA/SA:MP installation.";
        return status;
    }

    std::vector<std::string> requirements = missing_files(paths, CLEO_REQUIREMENTS);
    const bool bundledValid = bundled.is_valid();
    const bool installedValid = is_compiled_cleo_script(paths.installed_script);
    if (!requirements.empty()) {
        status.state = CleoState::missing_requirements;
        status.missing = std::move(requirements);
        status.message = "CLEO Korvane is unavailable; timer login will be used.";
        return status;
    }

    // Set after the requirements have passed and kept by every later state, so ready and outdated
    // folders can also be installed to when the copy is valid.
    status.can_install = bundledValid;
    if (!installedValid) {
        if (bundledValid) {
            status.state = CleoState::missing_script;
            status.message = "The Korvane script can be installed.";
        } else {
            status.state = CleoState::bundle_missing;
            status.message = "The compiled korvane.cs file is not included in the application resources.";
        }
        return status;
    }

    // Set before the comparison because a differing script still runs: outdated has this flag as
    // well as ready.
    status.runtime_ready = true;
    // With no valid copy there is nothing to compare, so neither file is hashed.
    if (!bundledValid) {
        status.state = CleoState::ready_unverified;
        status.message = "CLEO Korvane is installed and will be used automatically.";
        return status;
    }

    std::error_code installedError;
    const std::optional<std::string> installedDigest = sha256_file(paths.installed_script, installedError);
    const std::optional<std::string>& bundledDigest = bundled.digest();
    // Both digests must exist before they are compared; two empty optionals would compare equal
    // and turn two failed reads into ready. One failed read is enough for outdated.
    if (installedDigest && bundledDigest && *installedDigest == *bundledDigest) {
        status.state = CleoState::ready;
        status.message = "CLEO Korvane is installed and up to date.";
    } else {
        status.state = CleoState::outdated;
        status.message = "A different Korvane script is installed.";
    }
    return status;
}

} // namespace detail

} // namespace korvane::integration
