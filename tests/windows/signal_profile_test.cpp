/*
 * Writes the signal through the Windows profile call, as the script does, and reads it with
 * read_cleo_korvane_signal; at the end Windows reads the file that the reset left. The steps share
 * one signal file, so their order matters.
 */
#include "integration/core/cleo_paths.h"
#include "integration/core/cleo_signal.h"
#include "integration/platform/win32/wide_text.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

// The CLEO script writes its signal with WritePrivateProfileString (IniFiles); the reader must
// understand the file that call makes, both over a reset file and from nothing.

namespace korvane::integration {
namespace {

using korvane::testing::ScratchFolder;

// False when Windows refuses the write, so the tests can tell that from a misread value.
bool write_profile(const std::string& file, const wchar_t* value)
{
    return WritePrivateProfileStringW(L"korvane", L"dialog_ready", value, platform::win32::to_wide(file).c_str()) != 0;
}

TEST(SignalProfile, WhatWritePrivateProfileStringWritesReadsBack)
{
    const ScratchFolder scratch;
    const std::string folder = scratch.child("GTA San Andreas");
    const std::string signal = cleo_korvane_paths(folder).signal_file;

    reset_cleo_korvane_signal(folder);
    ASSERT_TRUE(write_profile(signal, L"1"));
    EXPECT_TRUE(read_cleo_korvane_signal(folder));
    ASSERT_TRUE(write_profile(signal, L"0"));
    EXPECT_FALSE(read_cleo_korvane_signal(folder));

    // The profile call creates a missing file but not a missing folder, so just the file is
    // removed here.
    ASSERT_TRUE(DeleteFileW(platform::win32::to_wide(signal).c_str()));
    ASSERT_TRUE(write_profile(signal, L"1")) << "the CLEO folder exists, so the call creates the file";
    EXPECT_TRUE(read_cleo_korvane_signal(folder));

    reset_cleo_korvane_signal(folder);
    EXPECT_FALSE(read_cleo_korvane_signal(folder));
    // The default of -1 would come back as the largest unsigned value if the key were missing, so
    // 0 shows that the reset file really holds the key.
    EXPECT_EQ(GetPrivateProfileIntW(L"korvane", L"dialog_ready", -1, platform::win32::to_wide(signal).c_str()), 0u)
        << "Windows reads the reset file as 0 too";
}

} // namespace
} // namespace korvane::integration
