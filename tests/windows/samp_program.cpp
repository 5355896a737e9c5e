// Plays samp.exe for the whole-login test: records what it was started with to samp_received.txt in
// its working folder ("arg <text>", "cwd <folder>", "gta <value>", "game_pid <id>"), reads the game
// path that was set for it in the registry and starts that game in login-dialog mode, recording
// into game_received.txt. When the folder holds game_delay_ms.txt, it waits that many milliseconds
// before starting the game, as a game that is slow to come up. The registry key lies below
// KORVANE_TEST_REGISTRY_ROOT when that is set, where the tests keep their own current-user tree.
//
// When the folder holds game_launcher.txt ("lingers" or "exits"), the game is started through a
// launcher, as some SA:MP installations do: this program again, started with "--launch" (or
// "--launch-and-exit") and the game's command line. The launcher starts the game, writes
// "game_pid <id>" to launcher_received.txt in its working folder, and then waits for its game to
// end or exits at once. samp.exe records "launcher_pid <id>" and the game's identifier once the
// launcher has started the game (and, for "exits", once the launcher has exited).

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// The text of the file at `path` without its line ends; empty without the file.
std::string file_text(const std::wstring& path)
{
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char text[64]{};
    DWORD read = 0;
    ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
    CloseHandle(file);
    std::string content(text, read);
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
        content.pop_back();
    return content;
}

// Milliseconds from the folder's game_delay_ms.txt; 0 without it.
DWORD game_delay_ms(const std::wstring& folder)
{
    return static_cast<DWORD>(std::strtoul(file_text(folder + L"\\game_delay_ms.txt").c_str(), nullptr, 10));
}

std::wstring quoted(const std::wstring& element)
{
    return L"\"" + element + L"\"";
}

// Starts `program` with the command line `elements` in `folder`; the process's identifier and
// handle, or none.
PROCESS_INFORMATION start(
    const std::wstring& program, const std::vector<std::wstring>& elements, const std::wstring& folder)
{
    std::wstring commandLine;
    for (const std::wstring& element : elements)
        commandLine += (commandLine.empty() ? L"" : L" ") + element;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
            &started))
        return {};
    CloseHandle(started.hThread);
    return started;
}

std::wstring own_path()
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// The launcher: starts the program that follows the option with the rest of the arguments, tells
// its identifier, then waits for it to end unless it is to exit at once.
int run_launcher(const std::wstring& folder, LPWSTR* arguments, int count, bool lingers)
{
    if (count < 3)
        return 2;
    std::vector<std::wstring> elements;
    for (int i = 2; i < count; ++i)
        elements.push_back(quoted(arguments[i]));
    const PROCESS_INFORMATION game = start(arguments[2], elements, folder);
    if (!game.hProcess)
        return 3;
    write_file(folder + L"\\launcher_received.txt", "game_pid " + std::to_string(game.dwProcessId) + "\n");
    if (lingers)
        WaitForSingleObject(game.hProcess, INFINITE);
    CloseHandle(game.hProcess);
    return 0;
}

// Starts the game through a launcher of its own, as `mode` ("lingers" or "exits") says, and records
// both identifiers.
void start_through_launcher(const std::wstring& folder, const std::vector<std::wstring>& game, const std::string& mode,
    std::string& record)
{
    const bool exits = mode == "exits";
    std::vector<std::wstring> elements{quoted(own_path()), exits ? L"--launch-and-exit" : L"--launch"};
    elements.insert(elements.end(), game.begin(), game.end());
    const PROCESS_INFORMATION launcher = start(own_path(), elements, folder);
    if (!launcher.hProcess)
        return;
    record += "launcher_pid " + std::to_string(launcher.dwProcessId) + "\n";
    const std::wstring told = folder + L"\\launcher_received.txt";
    for (int waited = 0; waited < 20000 && GetFileAttributesW(told.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 10)
        Sleep(10);
    if (exits)
        WaitForSingleObject(launcher.hProcess, 20000);
    CloseHandle(launcher.hProcess);
    const std::string launched = file_text(told);
    if (!launched.empty())
        record += launched + "\n";
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t folderBuffer[MAX_PATH]{};
    GetCurrentDirectoryW(MAX_PATH, folderBuffer);
    const std::wstring folder = folderBuffer;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool lingers = arguments && count > 1 && lstrcmpW(arguments[1], L"--launch") == 0;
    if (lingers || (arguments && count > 1 && lstrcmpW(arguments[1], L"--launch-and-exit") == 0)) {
        const int result = run_launcher(folder, arguments, count, lingers);
        LocalFree(arguments);
        return result;
    }
    std::string record = "cwd " + utf8(folder) + "\n";
    for (int i = 1; arguments && i < count; ++i)
        record += "arg " + utf8(arguments[i]) + "\n";
    LocalFree(arguments);

    const std::wstring game = registry_game_path();
    record += "gta " + utf8(game) + "\n";
    if (!game.empty()) {
        Sleep(game_delay_ms(folder));
        const std::vector<std::wstring> gameCommandLine{
            quoted(game), quoted(folder + L"\\game_received.txt"), L"--login-dialog"};
        const std::string launcherMode = file_text(folder + L"\\game_launcher.txt");
        if (!launcherMode.empty()) {
            start_through_launcher(folder, gameCommandLine, launcherMode, record);
        } else {
            const PROCESS_INFORMATION started = start(game, gameCommandLine, folder);
            if (started.hProcess) {
                record += "game_pid " + std::to_string(started.dwProcessId) + "\n";
                CloseHandle(started.hProcess);
            }
        }
    }
    record += "end\n";
    write_file(folder + L"\\samp_received.txt", record);
    return 0;
}
