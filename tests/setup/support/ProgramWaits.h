// Starting the setup programs from a test and waiting on them: their exit, their confirmation
// windows and the files they remove. Every wait is bounded (a minute at most).
#pragma once

#include <windows.h>

#include <string>

#include "ScratchFolder.h"

// Starts the program (a full path, or a name found the way Windows finds programs) with the
// arguments in workingFolder and returns its process handle (null on failure).
inline HANDLE Start(const std::wstring& program, const std::wstring& arguments,
                    const std::wstring& workingFolder) {
    std::wstring commandLine =
        L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.c_str(), &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

// The program's exit code; 1234 for no process, 99 when it had to be ended after a minute.
inline DWORD WaitForExit(HANDLE process) {
    if (!process) return 1234;
    DWORD code = 1234;
    if (WaitForSingleObject(process, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process, &code);
    else
        TerminateProcess(process, 99);
    CloseHandle(process);
    return code;
}

// The visible confirmation window with the given title, or null.
inline HWND WaitForWindow(const std::wstring& title) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        const HWND window = FindWindowW(L"TDSMPathConfirmWndClass", title.c_str());
        if (window && IsWindowVisible(window)) return window;
        Sleep(50);
    }
    return nullptr;
}

// True once the path no longer exists.
inline bool WaitUntilGone(const std::wstring& path) {
    for (int attempt = 0; attempt < 600 && ScratchFolder::Exists(path); ++attempt) Sleep(50);
    return !ScratchFolder::Exists(path);
}
