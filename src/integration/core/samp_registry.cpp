#include "integration/core/samp_registry.h"

#include "integration/core/diagnostics.h"
#include "integration/core/gta_folder.h"
#include "integration/core/paths.h"
#include "integration/core/process_values.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/registry.h"
#include "integration/platform/windows_error.h"

#include <optional>
#include <string>

namespace korvane::integration {

namespace {

// Writes the value, creating the key when it does not exist yet; the failure's description, if any.
std::optional<std::string> write_gta_path(const std::string& path)
{
    const char* call = "RegOpenKeyExW";
    platform::RegistryKeyOpen opened = platform::open_current_user_key_for_writing(SAMP_REGISTRY_KEY);
    if (opened.error == platform::windows_error(platform::WindowsError::FileNotFound)) {
        call = "RegCreateKeyW";
        opened = platform::create_current_user_key(SAMP_REGISTRY_KEY);
    }
    if (!opened.key)
        return describe_failure(call, opened.error);
    if (const std::error_code error = opened.key->set_string_value(SAMP_GTA_EXE_VALUE, path))
        return describe_failure("RegSetValueExW", error); // the key closes as `opened` goes
    if (const std::error_code error = opened.key->close())
        return describe_failure("RegCloseKey", error);
    return std::nullopt;
}

} // namespace

void set_samp_gta_path(std::string_view gta_folder)
{
    if (!process_values().REGISTRY_AVAILABLE)
        return;

    // The folder as every game-folder rule sees it; the error still quotes what the caller passed.
    const std::string folder = normalize_gta_folder(gta_folder);
    const std::string path = path_join(folder, GTA_EXECUTABLE);
    if (folder.empty() || !platform::path_exists(path))
        throw FileNotFoundError("Nu am găsit gta_sa.exe în " + std::string(gta_folder));

    if (const std::optional<std::string> failure = write_gta_path(path)) {
        print_diagnostic("[WARN] Nu am putut seta registry SAMP: " + *failure);
        return;
    }
    print_diagnostic("[INFO] Am setat gta_sa_exe la " + path);
}

} // namespace korvane::integration
