/*
 * Gives one test a folder of its own under the temporary folder and removes it, with all it holds,
 * when the object is destroyed. The static helpers create folder chains, write and read whole
 * files, test existence and delete trees. Tests use them on any path, not just inside the scratch
 * folder. The free functions at the end convert between std::wstring, TDUnicodeString and paths
 * that use forward slashes.
 */
#pragma once

// A fresh folder under the temporary folder for one test, removed with everything in it when the
// test ends. Links inside it are removed, never followed.
#include <windows.h>

#include <string>

#include "TDUnicodeString.h"

class ScratchFolder {
public:
    // GetTempPathW returns a path that ends with a backslash, so the name is appended directly.
    // The process id keeps test processes that run at the same time apart.
    explicit ScratchFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp, length) + L"setup_" + name + L"_" +
                std::to_wstring(GetCurrentProcessId());
        // Clears whatever a previous process with the same id left under this name, so each test
        // starts from an empty folder.
        RemoveTree(path_);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    // Copying is deleted so that exactly one object removes the folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { RemoveTree(path_); }

    // The folder's path without a trailing backslash.
    const std::wstring& Path() const { return path_; }
    std::wstring Child(const std::wstring& name) const { return path_ + L"\\" + name; }

    // Creates every missing folder of path.
    static void MakeFolders(const std::wstring& path) {
        // The search starts at index 3 to skip the drive root. For example, "C:\a\b" creates
        // "C:\a" here and then "C:\a\b" below. CreateDirectoryW fails harmlessly on folders that
        // already exist.
        for (size_t end = path.find(L'\\', 3); end != std::wstring::npos;
             end = path.find(L'\\', end + 1))
            CreateDirectoryW(path.substr(0, end).c_str(), nullptr);
        CreateDirectoryW(path.c_str(), nullptr);
    }

    static void WriteBytes(const std::wstring& path, const std::string& bytes) {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // If the file cannot be created, the function returns without writing.
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

    // The file's bytes, or "<missing>".
    static std::string ReadBytes(const std::wstring& path) {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        std::string bytes;
        char buffer[4096];
        DWORD read = 0;
        // Reads 4096-byte chunks until ReadFile fails or returns zero bytes at end of file.
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            bytes.append(buffer, read);
        CloseHandle(file);
        return bytes;
    }

    static bool Exists(const std::wstring& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    static void RemoveTree(const std::wstring& path) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return;
        // A link to a folder is not descended. Only the link itself is removed, by
        // RemoveDirectoryW below, so its target keeps its contents.
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            WIN32_FIND_DATAW entry;
            const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
            if (search != INVALID_HANDLE_VALUE) {
                do {
                    const std::wstring name = entry.cFileName;
                    if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
                } while (FindNextFileW(search, &entry));
                FindClose(search);
            }
        }
        // Clearing read-only and other attributes first lets DeleteFileW and RemoveDirectoryW
        // remove read-only entries.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            RemoveDirectoryW(path.c_str());
        else
            DeleteFileW(path.c_str());
    }

private:
    std::wstring path_;
};

inline std::wstring Wide(const TDUnicodeString& text) {
    // A null buffer yields an empty string instead of building from a null pointer.
    return text.GetBuffer() ? std::wstring(text.GetBuffer(), text.GetLength()) : std::wstring();
}

inline TDUnicodeString Text(const std::wstring& text) {
    return TDUnicodeString(text.c_str(), text.size());
}

// A path of the build machine, as the build writes it into a test, with Windows separators.
inline std::wstring WindowsPath(const char* path) {
    std::wstring text;
    for (const char* unit = path; *unit; ++unit)
        text += *unit == '/' ? L'\\' : static_cast<wchar_t>(*unit);
    return text;
}
