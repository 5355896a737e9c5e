#include "integration/platform/registry.h"

#include "integration/platform/nul_text.h"
#include "integration/platform/win32/dynamic_library.h"
#include "integration/platform/win32/wide_text.h"
#include "integration/platform/windows_error.h"

#include <windows.h>

#include <cwchar>

namespace korvane::platform {

namespace {

using OpenKeyFunction = LSTATUS(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
using CreateKeyFunction = LSTATUS(WINAPI*)(HKEY, LPCWSTR, PHKEY);
using SetValueFunction = LSTATUS(WINAPI*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD);
using CloseKeyFunction = LSTATUS(WINAPI*)(HKEY);

// The registry facility's entry points, bound at run time like its probe binds them.
struct RegistryFacility {
    win32::DynamicLibrary advapi32{L"advapi32.dll"};
    OpenKeyFunction openKey = advapi32.resolve<OpenKeyFunction>("RegOpenKeyExW");
    CreateKeyFunction createKey = advapi32.resolve<CreateKeyFunction>("RegCreateKeyW");
    SetValueFunction setValue = advapi32.resolve<SetValueFunction>("RegSetValueExW");
    CloseKeyFunction closeKey = advapi32.resolve<CloseKeyFunction>("RegCloseKey");
};

const RegistryFacility& facility()
{
    static const RegistryFacility bound;
    return bound;
}

std::error_code status_error(LSTATUS status)
{
    if (status == ERROR_SUCCESS)
        return {};
    return windows_error(static_cast<std::uint32_t>(status));
}

std::error_code missing_entry_point()
{
    return windows_error(static_cast<std::uint32_t>(ERROR_PROC_NOT_FOUND));
}

HKEY key_of(std::uintptr_t handle)
{
    return reinterpret_cast<HKEY>(handle);
}

RegistryKeyOpen opened(LSTATUS status, HKEY key)
{
    if (status != ERROR_SUCCESS)
        return {std::nullopt, status_error(status)};
    return {RegistryKey(reinterpret_cast<std::uintptr_t>(key)), {}};
}

} // namespace

std::error_code RegistryKey::set_string_value(std::string_view name, std::string_view value)
{
    if (holds_nul(name) || holds_nul(value))
        return nul_text_error();
    if (!facility().setValue)
        return missing_entry_point();
    const std::wstring wideName = win32::to_wide(name);
    const std::wstring wideValue = win32::to_wide(value);
    const auto bytes = static_cast<DWORD>((wideValue.size() + 1) * sizeof(wchar_t)); // with the terminating zero
    return status_error(facility().setValue(key_of(m_handle), wideName.c_str(), 0, REG_SZ,
        reinterpret_cast<const BYTE*>(wideValue.c_str()), bytes));
}

std::error_code RegistryKey::close()
{
    if (m_handle == 0)
        return {};
    const HKEY key = key_of(m_handle);
    m_handle = 0;
    if (!facility().closeKey)
        return missing_entry_point();
    return status_error(facility().closeKey(key));
}

RegistryKeyOpen open_current_user_key_for_writing(std::string_view path)
{
    if (holds_nul(path))
        return {std::nullopt, nul_text_error()};
    if (!facility().openKey)
        return {std::nullopt, missing_entry_point()};
    const std::wstring widePath = win32::to_wide(rooted_current_user_path(path));
    HKEY key = nullptr;
    const LSTATUS status = facility().openKey(HKEY_CURRENT_USER, widePath.c_str(), 0, KEY_SET_VALUE, &key);
    return opened(status, key);
}

RegistryKeyOpen create_current_user_key(std::string_view path)
{
    if (holds_nul(path))
        return {std::nullopt, nul_text_error()};
    if (!facility().createKey)
        return {std::nullopt, missing_entry_point()};
    const std::wstring widePath = win32::to_wide(rooted_current_user_path(path));
    HKEY key = nullptr;
    const LSTATUS status = facility().createKey(HKEY_CURRENT_USER, widePath.c_str(), &key);
    return opened(status, key);
}

RegistryStringRead read_current_user_string(std::string_view path, std::string_view name)
{
    if (holds_nul(path) || holds_nul(name))
        return {std::nullopt, nul_text_error()};
    const std::wstring widePath = win32::to_wide(rooted_current_user_path(path));
    const std::wstring wideName = win32::to_wide(name);
    DWORD bytes = 0;
    LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, widePath.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr,
        nullptr, &bytes);
    if (status != ERROR_SUCCESS)
        return {std::nullopt, status_error(status)};
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_CURRENT_USER, widePath.c_str(), wideName.c_str(), RRF_RT_REG_SZ, nullptr, text.data(),
        &bytes);
    if (status != ERROR_SUCCESS)
        return {std::nullopt, status_error(status)};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return {win32::to_utf8(text), {}};
}

std::error_code delete_current_user_key(std::string_view path)
{
    if (holds_nul(path))
        return nul_text_error();
    const std::wstring widePath = win32::to_wide(rooted_current_user_path(path));
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, widePath.c_str());
    if (status != ERROR_SUCCESS)
        return status_error(status);
    // Some systems leave the emptied key itself behind.
    const LSTATUS keyStatus = RegDeleteKeyW(HKEY_CURRENT_USER, widePath.c_str());
    return keyStatus == ERROR_FILE_NOT_FOUND ? std::error_code() : status_error(keyStatus);
}

} // namespace korvane::platform
