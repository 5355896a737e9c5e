#include "integration/core/cleo_install.h"

#include "integration/core/cleo_script_checks.h"
#include "integration/core/cleo_status.h"
#include "integration/core/paths.h"
#include "integration/platform/file_operations.h"
#include "integration/platform/filesystem.h"
#include "integration/platform/local_time.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace korvane::integration {

namespace {

constexpr std::string_view NO_VALID_RESOURCE = "The application does not contain a valid compiled korvane.cs resource.";
constexpr std::string_view UP_TO_DATE = "CLEO Korvane is already installed and up to date.";
constexpr std::string_view INSTALLED = "CLEO Korvane was installed successfully.";
constexpr std::string_view ACCESS_DENIED = "The application cannot write to the GTA folder. Run it as administrator "
                                           "or move the game to a writable folder.";
constexpr std::string_view FAILED_PREFIX = "CLEO Korvane could not be installed: ";
constexpr std::string_view NOT_COMPILED_AFTER_COPY = "The copied CLEO script is not a valid compiled file.";
constexpr std::string_view DIGEST_MISMATCH = "The copied file failed integrity verification.";
constexpr std::string_view SCRIPT_READ_ONLY = "The installed korvane.cs is read-only, and its read-only attribute "
                                              "could not be cleared.";

constexpr std::string_view BACKUP_PREFIX = "korvane.backup-";
constexpr std::string_view BACKUP_SUFFIX = ".cs.bak";
constexpr int BACKUP_NAME_ATTEMPTS = 1000;
constexpr int TEMPORARY_NAME_ATTEMPTS = 100;

// Why one step of the install failed: a system error or a verification sentence.
struct Failure {
    std::error_code error;
    std::string_view verification;
};

std::string join(const std::vector<std::string>& names, std::string_view separator)
{
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text.append(separator);
        text.append(name);
    }
    return text;
}

std::string message_for(const Failure& failure)
{
    if (!failure.verification.empty())
        return std::string(FAILED_PREFIX).append(failure.verification);
    if (platform::classify_file_error(failure.error) == platform::FileErrorClass::access_denied)
        return std::string(ACCESS_DENIED);
    return std::string(FAILED_PREFIX).append(platform::describe_file_error(failure.error));
}

// The copy with attributes and times; when that is denied, the content alone and then the
// source's times and read-only attribute.
std::error_code copy_with_metadata(const std::string& source, const std::string& destination)
{
    const std::error_code error = platform::copy_file_with_metadata(source, destination);
    if (!error || platform::classify_file_error(error) != platform::FileErrorClass::access_denied)
        return error;
    if (const std::error_code contentError = platform::copy_file_content(source, destination))
        return contentError;
    return platform::copy_times_and_read_only(source, destination);
}

std::string backup_stamp(const std::tm& time)
{
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &time);
    return stamp;
}

struct BackupFile {
    std::optional<std::string> path; // the new empty file, when one was created
    std::error_code error;
};

// Creates the first backup name of this stamp that nothing in the folder holds, exclusively, so
// that two installs in the same second never share one backup.
BackupFile create_backup_file(const std::string& folder, const std::string& stamp)
{
    std::error_code error = std::make_error_code(std::errc::file_exists);
    for (int attempt = 1; attempt <= BACKUP_NAME_ATTEMPTS; ++attempt) {
        std::string name = std::string(BACKUP_PREFIX).append(stamp);
        if (attempt > 1)
            name.append("-").append(std::to_string(attempt));
        name.append(BACKUP_SUFFIX);
        std::string path = path_join(folder, name);
        error = platform::create_file_exclusively(path);
        if (!error)
            return {std::move(path), {}};
        if (platform::classify_file_error(error) != platform::FileErrorClass::already_exists)
            return {std::nullopt, error};
    }
    return {std::nullopt, error};
}

// The temporary file of one install: deleted on the way out unless it became the script.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile()
    {
        if (m_path && !m_moved && platform::path_exists(*m_path))
            static_cast<void>(platform::remove_file(*m_path));
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates "korvane-" + 8 random characters + ".tmp" in `folder`, exclusively.
    [[nodiscard]] std::error_code create(const std::string& folder, const std::function<std::string()>& random)
    {
        std::error_code error = std::make_error_code(std::errc::file_exists);
        for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt) {
            std::string path = path_join(folder, std::string("korvane-").append(random()).append(".tmp"));
            error = platform::create_file_exclusively(path);
            if (!error) {
                m_path = std::move(path);
                return {};
            }
            if (platform::classify_file_error(error) != platform::FileErrorClass::already_exists)
                return error;
        }
        return error;
    }

    [[nodiscard]] const std::string& path() const { return *m_path; }
    void mark_moved() { m_moved = true; }

private:
    std::optional<std::string> m_path;
    bool m_moved = false;
};

// The installed script is byte for byte the program's copy. A digest that fails answers no.
bool already_installed(const CleoPaths& paths)
{
    if (!platform::regular_file_size(paths.installed_script))
        return false;
    std::error_code ignored;
    const std::optional<std::string> installedDigest = detail::sha256_file(paths.installed_script, ignored);
    const std::optional<std::string> sourceDigest = detail::sha256_file(paths.bundled_script, ignored);
    return installedDigest && sourceDigest && *installedDigest == *sourceDigest;
}

// Backs up a different installed script, then writes the program's copy through a temporary file
// that replaces the script in one step, and verifies it. Fills `backup` as soon as it is chosen.
std::optional<Failure> replace_script(
    const CleoPaths& paths, const detail::InstallSeams& seams, std::optional<std::string>& backup)
{
    const std::string& source = paths.bundled_script;
    const std::string& destination = paths.installed_script;
    TemporaryFile temporary;

    if (const std::error_code error = platform::create_directories(paths.cleo_folder))
        return Failure{error, {}};

    if (platform::regular_file_size(destination)) {
        BackupFile created = create_backup_file(paths.cleo_folder, backup_stamp(seams.local_time()));
        if (!created.path)
            return Failure{created.error, {}};
        backup = std::move(created.path);
        if (const std::error_code error = copy_with_metadata(destination, *backup)) {
            // An empty or partial file is no backup; the result still names the path it took.
            static_cast<void>(platform::set_read_only(*backup, false));
            static_cast<void>(platform::remove_file(*backup));
            return Failure{error, {}};
        }
    }

    if (const std::error_code error = temporary.create(paths.cleo_folder, seams.random_characters))
        return Failure{error, {}};
    if (const std::error_code error = copy_with_metadata(source, temporary.path()))
        return Failure{error, {}};
    // A read-only program copy makes a read-only copy, and Windows refuses to replace a read-only
    // script: every later repair would fail. The installed script stays writable.
    if (const std::error_code error = platform::set_read_only(temporary.path(), false))
        return Failure{error, {}};
    // An installed script made read-only elsewhere could never be repaired either; its backup
    // already keeps the attribute.
    const bool destinationReadOnly = platform::is_read_only(destination);
    if (destinationReadOnly && platform::set_read_only(destination, false))
        return Failure{{}, SCRIPT_READ_ONLY};
    if (const std::error_code error = platform::replace_file(temporary.path(), destination)) {
        if (destinationReadOnly)
            static_cast<void>(platform::set_read_only(destination, true)); // left as it was found
        return Failure{error, {}};
    }
    temporary.mark_moved();

    if (!detail::is_compiled_cleo_script(destination))
        return Failure{{}, NOT_COMPILED_AFTER_COPY};
    std::error_code error;
    const std::optional<std::string> installedDigest = detail::sha256_file(destination, error);
    if (!installedDigest)
        return Failure{error, {}};
    const std::optional<std::string> sourceDigest = detail::sha256_file(source, error);
    if (!sourceDigest)
        return Failure{error, {}};
    if (*installedDigest != *sourceDigest)
        return Failure{{}, DIGEST_MISMATCH};
    return std::nullopt;
}

} // namespace

CleoInstallResult install_cleo_korvane(std::string_view gta_folder)
{
    return detail::install_cleo_korvane(cleo_korvane_paths(gta_folder), detail::system_install_seams());
}

namespace detail {

InstallSeams system_install_seams()
{
    return {
        platform::local_time_now,
        [] {
            static constexpr std::string_view ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789_";
            std::random_device device;
            std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
            std::string characters;
            for (int i = 0; i < 8; ++i)
                characters.push_back(ALPHABET[pick(device)]);
            return characters;
        },
    };
}

CleoInstallResult install_cleo_korvane(const CleoPaths& paths, const InstallSeams& seams)
{
    const CleoStatus status = cleo_status_of(paths);
    if (status.state == CleoState::invalid_folder)
        return {false, status.message, std::nullopt};
    if (status.state == CleoState::missing_requirements)
        return {false, "Missing requirements: " + join(status.missing, ", "), std::nullopt};
    if (!is_compiled_cleo_script(paths.bundled_script))
        return {false, std::string(NO_VALID_RESOURCE), std::nullopt};

    // The script's folder holds the script, so looking before creating that folder changes nothing.
    if (already_installed(paths))
        return {true, std::string(UP_TO_DATE), std::nullopt};

    std::optional<std::string> backup;
    if (const std::optional<Failure> failure = replace_script(paths, seams, backup))
        return {false, message_for(*failure), backup};
    return {true, std::string(INSTALLED), backup};
}

} // namespace detail

} // namespace korvane::integration
