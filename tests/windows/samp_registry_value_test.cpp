/*
 * Lets set_samp_gta_path write the game path into a registry sandbox, then reads the raw value
 * back with RegQueryValueExW. The key has to be absent beforehand, so that finding it afterwards
 * shows that the call created it. Type, byte count and text are checked separately.
 */
#include "integration/core/process_values.h"
#include "integration/core/samp_registry.h"
#include "integration/platform/registry.h"

#include "support/registry_sandbox.h"
#include "support/scratch_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

// The value as the SA:MP client reads it, through the registry API itself.

namespace korvane::integration {
namespace {

using korvane::testing::ScratchFolder;

TEST(SampRegistryValue, IsATerminatedUtf16StringOfTheSampKeyCreatedWhenMissing)
{
    const korvane::testing::RegistrySandbox sandbox;
    const std::wstring sampKey = korvane::testing::from_utf8(sandbox.root()).wstring() + L"\\Software\\SAMP";
    const ScratchFolder scratch;
    scratch.writeFile("Jocuri Ș/gta_sa.exe", "MZ");
    // Switched on before the call under test, so that it takes the registry path.
    process_values_for_testing().REGISTRY_AVAILABLE = true;
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, sampKey.c_str(), 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);

    ::testing::internal::CaptureStdout();
    set_samp_gta_path(scratch.child("Jocuri Ș"));
    static_cast<void>(::testing::internal::GetCapturedStdout());

    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, sampKey.c_str(), 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    DWORD type = 0;
    wchar_t data[MAX_PATH] = {};
    // The size counts bytes: the buffer's capacity going in, the stored length coming out.
    DWORD size = sizeof(data);
    const LSTATUS status = RegQueryValueExW(key, L"gta_sa_exe", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);

    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    const std::wstring expected = korvane::testing::from_utf8(scratch.child("Jocuri Ș/gta_sa.exe")).wstring();
    // RegQueryValueExW returns the bytes as stored and adds no terminating zero, so a value
    // written without one would come out two bytes short.
    ASSERT_EQ(size, (expected.size() + 1) * sizeof(wchar_t)) << "the text and its terminating zero";
    EXPECT_EQ(std::wstring(data, expected.size()), expected);
    EXPECT_EQ(data[expected.size()], L'\0');
}

} // namespace
} // namespace korvane::integration
