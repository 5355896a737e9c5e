// A small window that plays the game for the Windows tests: its executable is named gta_sa.exe, it
// comes to the front when it starts, and it writes every character and key it receives to the
// file named on its command line, one line each ("char 1F600", "keydown D", "keyup D").
// With "--login-dialog" after the file it also plays the SA:MP login dialog for the whole-login
// test: it writes dialog_ready=1 into CLEO\korvane_signal.ini beside itself once its window is up,
// writes dialog_ready=0 at the first Enter, and records "minimized 0" when it is minimised.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

namespace {

HANDLE g_log = INVALID_HANDLE_VALUE;
wchar_t g_pendingHighSurrogate = 0;
bool g_playsLoginDialog = false;
bool g_dialogOpen = false;
wchar_t g_signalFile[MAX_PATH]{};

void write_dialog_ready(const wchar_t* value)
{
    WritePrivateProfileStringW(L"korvane", L"dialog_ready", value, g_signalFile);
}

void write_line(const char* kind, unsigned long long value)
{
    char line[64];
    const int length = std::snprintf(line, sizeof(line), "%s %llX\n", kind, value);
    DWORD written = 0;
    WriteFile(g_log, line, static_cast<DWORD>(length), &written, nullptr);
}

// Units of a surrogate pair arrive as two messages; the line names the whole character.
void record_character(WPARAM value)
{
    if (value >= 0xD800 && value <= 0xDBFF) {
        g_pendingHighSurrogate = static_cast<wchar_t>(value);
        return;
    }
    if (value >= 0xDC00 && value <= 0xDFFF && g_pendingHighSurrogate) {
        const WPARAM high = g_pendingHighSurrogate - 0xD800u;
        g_pendingHighSurrogate = 0;
        write_line("char", 0x10000 + (high << 10) + (value - 0xDC00));
        return;
    }
    write_line("char", value);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        record_character(wParam);
        return 0;
    case WM_KEYDOWN:
        write_line("keydown", wParam);
        if (g_dialogOpen && wParam == VK_RETURN) {
            g_dialogOpen = false;
            write_dialog_ready(L"0");
        }
        return 0;
    case WM_SIZE:
        if (g_playsLoginDialog && wParam == SIZE_MINIMIZED)
            write_line("minimized", 0);
        return 0;
    case WM_KEYUP:
        write_line("keyup", wParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int argumentCount = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &argumentCount);
    if (!arguments || argumentCount < 2)
        return 2;
    g_log = CreateFileW(arguments[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    g_playsLoginDialog = argumentCount >= 3 && lstrcmpW(arguments[2], L"--login-dialog") == 0;
    LocalFree(arguments);
    if (g_playsLoginDialog) {
        const DWORD length = GetModuleFileNameW(nullptr, g_signalFile, MAX_PATH);
        wchar_t* separator = wcsrchr(g_signalFile, L'\\');
        if (length == 0 || !separator || static_cast<size_t>(separator - g_signalFile) + 30 >= MAX_PATH)
            return 5;
        lstrcpyW(separator + 1, L"CLEO\\korvane_signal.ini");
    }
    if (g_log == INVALID_HANDLE_VALUE)
        return 3;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = window_procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"KorvaneTestGame";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"GTA: San Andreas", WS_OVERLAPPEDWINDOW, 40, 40, 400,
        300, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 4;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    if (g_playsLoginDialog) {
        g_dialogOpen = true;
        write_dialog_ready(L"1");
    }

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CloseHandle(g_log);
    return 0;
}
