// A console program for the process-start tests: writes its process identifier, its working folder
// and every argument it received (as Windows' own parser splits the command line), one per line,
// in UTF-8, to the file the environment variable KORVANE_RECORD_FILE names. The arguments are what
// is tested, so the file's name comes through the environment.

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

int wmain()
{
    wchar_t recordFile[MAX_PATH]{};
    if (GetEnvironmentVariableW(L"KORVANE_RECORD_FILE", recordFile, MAX_PATH) == 0)
        return 2;
    wchar_t folder[MAX_PATH]{};
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::string content = "pid " + std::to_string(GetCurrentProcessId()) + "\n" + "cwd " + utf8(folder) + "\n";
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; arguments && i < count; ++i)
        content += "arg " + utf8(arguments[i]) + "\n";
    LocalFree(arguments);
    content += "end\n";

    // Written under a temporary name and renamed, so a reader never sees half a record.
    const std::wstring partial = std::wstring(recordFile) + L".partial";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    return MoveFileExW(partial.c_str(), recordFile, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
