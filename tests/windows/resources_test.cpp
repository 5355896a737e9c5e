/*
 * Looks up resources in the running test program itself, where the resource script is linked in.
 * The manifest is searched as plain text for the settings it must carry, and the icon is loaded
 * through the Windows call for images.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string_view>

// The program's resource script, linked into this test: the manifest and the icon it carries.

namespace {

// An absent resource gives an empty view. Otherwise the view points into the loaded program, so
// nothing is copied and nothing has to be freed.
std::string_view resource_bytes(LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    return {data, SizeofResource(nullptr, found)};
}

TEST(WindowsResources, TheManifestDeclaresWhatTheProgramNeeds)
{
    const std::string_view manifest = resource_bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_FALSE(manifest.empty());
    for (const char* needle : {"level=\"asInvoker\"", "SMI/2016/WindowsSettings\">true</longPathAware>",
             "Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"",
             "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(manifest.find(needle), std::string_view::npos) << needle;
    }
}

TEST(WindowsResources, TheApplicationIconLoads)
{
    // Loaded without LR_SHARED, so the handle belongs to the test and has to be destroyed.
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
}

} // namespace
