/*
 * Keeps a simulated current-user registry in memory as a map from key path to string values.
 * Opening or creating a key hands out a numbered handle, which set_string_value resolves to a path
 * and then to the key, so a key deleted while open is noticed at the next write. Paths and value
 * names are case-folded on the way in, so lookups ignore ASCII case. Open, create, set and close
 * pass through answer_call, which counts them and delivers armed failures; reading and deleting do
 * not.
 */
#include "integration/platform/registry.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/standin/ascii_case.h"
#include "integration/platform/standin/registry_control.h"
#include "integration/platform/windows_error.h"

#include <array>
#include <map>
#include <vector>

namespace korvane::platform {

namespace {

struct ArmedFailure {
    standin::RegistryCall call;
    std::uint32_t error;
};

// HKEY_CURRENT_USER of the simulated user: every key by its case-folded path, each with its string
// values by case-folded name. A key's parents are keys of their own.
struct Registry {
    std::map<std::string, std::map<std::string, std::string>> keys;
    std::map<std::uintptr_t, std::string> openKeys; // handle -> folded path
    std::uintptr_t nextHandle = 1;
    std::vector<ArmedFailure> failures;
    // Indexed by the value of RegistryCall, so its size must cover every enumerator.
    std::array<int, 4> calls{};
};

Registry& registry()
{
    static Registry state;
    return state;
}

std::error_code answer_call(standin::RegistryCall call)
{
    Registry& state = registry();
    ++state.calls[static_cast<std::size_t>(call)];
    // Failures armed for other kinds are passed over and stay armed; the oldest one of this kind
    // fires and is removed.
    for (auto failure = state.failures.begin(); failure != state.failures.end(); ++failure) {
        if (failure->call == call) {
            const std::error_code error = windows_error(failure->error);
            state.failures.erase(failure);
            return error;
        }
    }
    return {};
}

// "Software\\SAMP", "software\\samp\\" and "SOFTWARE\\\\SAMP" name the same key.
std::string key_path(std::string_view path)
{
    std::string folded;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        // Empty pieces from leading, doubled or trailing backslashes add nothing, and a separator
        // is written only between two names.
        if (end > start) {
            if (!folded.empty())
                folded.push_back('\\');
            folded.append(standin::fold_ascii_case(path.substr(start, end - start)));
        }
        start = end + 1;
    }
    return folded;
}

RegistryKeyOpen open_handle(const std::string& path)
{
    Registry& state = registry();
    // Handles count up from 1, which leaves 0 to mark a key that is already closed.
    const std::uintptr_t handle = state.nextHandle++;
    state.openKeys[handle] = path;
    return {RegistryKey(handle), {}};
}

} // namespace

std::error_code RegistryKey::set_string_value(std::string_view name, std::string_view value)
{
    // Checked before answer_call, so a call with such text is not counted and leaves an armed
    // failure for the next one.
    if (holds_nul(name) || holds_nul(value))
        return nul_text_error();
    if (const std::error_code error = answer_call(standin::RegistryCall::SetValue))
        return error;
    Registry& state = registry();
    // Two lookups tell two failures apart: a handle missing from openKeys is invalid, while an
    // open handle whose path is missing from keys belongs to a deleted key. Deleting a key leaves
    // its handles in openKeys, which makes the second case possible.
    const auto open = state.openKeys.find(m_handle);
    if (open == state.openKeys.end())
        return windows_error(WindowsError::InvalidHandle);
    const auto key = state.keys.find(open->second);
    if (key == state.keys.end())
        return windows_error(WindowsError::KeyDeleted);
    key->second[standin::fold_ascii_case(name)] = std::string(value);
    return {};
}

std::error_code RegistryKey::close()
{
    if (m_handle == 0)
        return {};
    const std::uintptr_t handle = m_handle;
    // Cleared before the call is answered, so closing again returns success at once and is not
    // counted.
    m_handle = 0;
    const std::error_code error = answer_call(standin::RegistryCall::Close);
    // The handle is erased even when an armed failure was drawn; that failure is the answer only
    // if the handle was open.
    if (registry().openKeys.erase(handle) == 0)
        return windows_error(WindowsError::InvalidHandle);
    return error;
}

RegistryKeyOpen open_current_user_key_for_writing(std::string_view path)
{
    if (holds_nul(path))
        return {std::nullopt, nul_text_error()};
    if (const std::error_code error = answer_call(standin::RegistryCall::Open))
        return {std::nullopt, error};
    const std::string folded = key_path(rooted_current_user_path(path));
    if (!registry().keys.contains(folded))
        return {std::nullopt, windows_error(WindowsError::FileNotFound)};
    return open_handle(folded);
}

RegistryKeyOpen create_current_user_key(std::string_view path)
{
    if (holds_nul(path))
        return {std::nullopt, nul_text_error()};
    if (const std::error_code error = answer_call(standin::RegistryCall::Create))
        return {std::nullopt, error};
    const std::string folded = key_path(rooted_current_user_path(path));
    // Every parent becomes a key first: "software\samp\servers" adds "software" and
    // "software\samp". try_emplace leaves existing keys and their values alone, so creating a key
    // again simply opens it.
    for (std::size_t separator = folded.find('\\'); separator != std::string::npos;
         separator = folded.find('\\', separator + 1))
        registry().keys.try_emplace(folded.substr(0, separator));
    registry().keys.try_emplace(folded);
    return open_handle(folded);
}

RegistryStringRead read_current_user_string(std::string_view path, std::string_view name)
{
    if (holds_nul(path) || holds_nul(name))
        return {std::nullopt, nul_text_error()};
    const Registry& state = registry();
    const auto key = state.keys.find(key_path(rooted_current_user_path(path)));
    if (key == state.keys.end())
        return {std::nullopt, windows_error(WindowsError::FileNotFound)};
    const auto value = key->second.find(standin::fold_ascii_case(name));
    if (value == key->second.end())
        return {std::nullopt, windows_error(WindowsError::FileNotFound)};
    return {value->second, {}};
}

std::error_code delete_current_user_key(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    Registry& state = registry();
    const std::string folded = key_path(rooted_current_user_path(path));
    if (!state.keys.contains(folded))
        return windows_error(WindowsError::FileNotFound);
    // The trailing backslash limits the match to real subkeys: deleting "software\samp" also
    // removes "software\samp\servers" but keeps "software\sampler".
    const std::string below = folded + '\\';
    std::erase_if(state.keys, [&](const auto& key) { return key.first == folded || key.first.starts_with(below); });
    return {};
}

namespace standin {

void fail_next_registry_call(RegistryCall call, std::uint32_t error)
{
    registry().failures.push_back({call, error});
}

int registry_calls(RegistryCall call)
{
    return registry().calls[static_cast<std::size_t>(call)];
}

int open_registry_keys()
{
    return static_cast<int>(registry().openKeys.size());
}

void reset_registry()
{
    registry() = Registry{};
}

} // namespace standin

} // namespace korvane::platform
