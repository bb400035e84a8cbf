// Stands in for the HTML Help viewer in tests: appends its command line (without the program
// name) as one line to the file named by TD_FAKE_HH_LOG, and shows nothing.
#include <windows.h>

#include <string>

int main() {
    wchar_t logPath[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"TD_FAKE_HH_LOG", logPath, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    const wchar_t* line = GetCommandLineW();
    // Skip the program token (quoted or not) and the blanks after it.
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"') ++line;
        if (*line) ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    int bytes = WideCharToMultiByte(CP_ACP, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(bytes > 0 ? bytes - 1 : 0, '\0');
    if (bytes > 1) WideCharToMultiByte(CP_ACP, 0, line, -1, &text[0], bytes, nullptr, nullptr);
    text += "\n";
    HANDLE f = CreateFileW(logPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
    return 0;
}
