// Plays samp.exe for the whole-login test: records what it was started with to samp_received.txt in
// its working folder ("arg <text>", "cwd <folder>", "gta <value>", "game_pid <id>"), reads the game
// path that was set for it in the registry and starts that game in login-dialog mode, recording
// into game_received.txt. When the folder holds game_delay_ms.txt, it waits that many milliseconds
// before starting the game, as a game that is slow to come up. The registry key lies below
// KORVANE_TEST_REGISTRY_ROOT when that is set, where the tests keep their own current-user tree.

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring registry_game_path()
{
    wchar_t root[512]{};
    std::wstring key = L"Software\\SAMP";
    if (GetEnvironmentVariableW(L"KORVANE_TEST_REGISTRY_ROOT", root, 512) > 0)
        key = std::wstring(root) + L"\\" + key;
    wchar_t value[MAX_PATH]{};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"gta_sa_exe", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

void write_file(const std::wstring& path, const std::string& content)
{
    const std::wstring partial = path + L".partial";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// Milliseconds from the folder's game_delay_ms.txt; 0 without it.
DWORD game_delay_ms(const std::wstring& folder)
{
    HANDLE file = CreateFileW((folder + L"\\game_delay_ms.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    char text[16]{};
    DWORD read = 0;
    ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
    CloseHandle(file);
    return static_cast<DWORD>(std::strtoul(text, nullptr, 10));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t folderBuffer[MAX_PATH]{};
    GetCurrentDirectoryW(MAX_PATH, folderBuffer);
    const std::wstring folder = folderBuffer;
    std::string record = "cwd " + utf8(folder) + "\n";
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; arguments && i < count; ++i)
        record += "arg " + utf8(arguments[i]) + "\n";
    LocalFree(arguments);

    const std::wstring game = registry_game_path();
    record += "gta " + utf8(game) + "\n";
    if (!game.empty()) {
        Sleep(game_delay_ms(folder));
        std::wstring commandLine = L"\"" + game + L"\" \"" + folder + L"\\game_received.txt\" --login-dialog";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                &started)) {
            record += "game_pid " + std::to_string(started.dwProcessId) + "\n";
            CloseHandle(started.hThread);
            CloseHandle(started.hProcess);
        }
    }
    record += "end\n";
    write_file(folder + L"\\samp_received.txt", record);
    return 0;
}
