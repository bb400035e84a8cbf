/*
 * Gives a Windows test a folder of its own under the temporary folder and deletes it, with
 * everything in it, on destruction. The constructor first clears any leftover folder of the same
 * name. Static helpers write and read small files there.
 */
#pragma once

// A fresh folder under the temporary folder for one test, removed with everything in it when the
// test ends (Windows tests only).
#include <windows.h>

#include <string>

#include "TDUnicodeString.h"

class ScratchFolder {
public:
    // The name ends in the process id, so concurrent test processes get separate folders.
    // GetTempPathW returns a path that already ends in a backslash.
    explicit ScratchFolder(const wchar_t* name) {
        wchar_t temp[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp, length) + L"common_" + name + L"_" +
                std::to_wstring(GetCurrentProcessId());
        RemoveTree(L"\\\\?\\" + path_);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    // Copying is deleted: two copies would each remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { RemoveTree(L"\\\\?\\" + path_); }  // long paths too

    // The folder's path without a trailing backslash.
    TDUnicodeString Path() const { return TDUnicodeString(path_.c_str()); }
    std::wstring Child(const std::wstring& name) const { return path_ + L"\\" + name; }

    static void WriteFile(const std::wstring& path, const char* text,
                          DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        // CREATE_ALWAYS replaces an existing file, and the attributes apply to the new file. A
        // failure to open is ignored.
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        attributes, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        ::WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
        CloseHandle(file);
    }

    static std::string ReadFile(const std::wstring& path) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        // A file that cannot be opened reads as "<missing>", so a failed comparison shows it; at
        // most 256 bytes are read.
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        char buffer[256];
        DWORD read = 0;
        ::ReadFile(file, buffer, sizeof buffer, &read, nullptr);
        CloseHandle(file);
        return std::string(buffer, read);
    }

    static void RemoveTree(const std::wstring& path) {
        WIN32_FIND_DATAW entry;
        const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = entry.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring child = path + L"\\" + name;
                // Attributes are reset first so that read-only, hidden or system entries can be
                // deleted.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(child);
                else
                    DeleteFileW(child.c_str());
            } while (FindNextFileW(search, &entry));
            FindClose(search);
        }
        // The folder itself goes last, once it is empty.
        RemoveDirectoryW(path.c_str());
    }

private:
    std::wstring path_;
};
