// The parts of PathLibrary that ask the system: registry, shell folders and module paths.
#include <shlobj.h>

#include <vector>

#include "PathLibrary.h"

namespace {

// Closes an open registry key when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }

    HKEY* Receive() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

TDUnicodeString PathLibrary::ReadRegistryString(HKEY root, const TDUnicodeString& subKey,
                                                const TDUnicodeString& valueName) {
    RegistryKey key;
    if (RegOpenKeyExW(root, subKey.GetBuffer(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return TDUnicodeString();

    // Only string values are text: a number or binary data read as UTF-16 would be nonsense.
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key.Get(), valueName.GetBuffer(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0 || (type != REG_SZ && type != REG_EXPAND_SZ))
        return TDUnicodeString();

    // size + 2 bytes, in whole units.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
    DWORD received = size;
    if (RegQueryValueExW(key.Get(), valueName.GetBuffer(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(data.data()), &received) != ERROR_SUCCESS ||
        received > size)
        return TDUnicodeString();

    // Drop the terminator (and any NUL padding after it), but never a real last character: values
    // stored without a terminator keep all their text. A NUL inside the text would cut the value
    // short wherever it is used as a path or name, so such a value is refused.
    size_t units = received / sizeof(wchar_t);
    while (units > 0 && data[units - 1] == L'\0') --units;
    for (size_t i = 0; i < units; ++i) {
        if (data[i] == L'\0') return TDUnicodeString();
    }
    return TDUnicodeString(data.data(), units);
}

TDUnicodeString PathLibrary::GetSpecialFolder(int folderId) {
    IMalloc* shellAllocator = nullptr;
    if (FAILED(SHGetMalloc(&shellAllocator)) || !shellAllocator) return TDUnicodeString();

    TDUnicodeString folder;
    LPITEMIDLIST items = nullptr;
    if (SUCCEEDED(SHGetSpecialFolderLocation(nullptr, folderId, &items)) && items) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(items, path)) {
            path[MAX_PATH - 1] = L'\0';
            folder = TDUnicodeString(path);
        }
        shellAllocator->Free(items);
    }
    shellAllocator->Release();
    return folder;
}

TDUnicodeString PathLibrary::GetProgramFilesFolder() {
    return GetSpecialFolder(CSIDL_PROGRAM_FILES);
}

TDUnicodeString PathLibrary::ModuleFileName(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A result that fills the whole buffer was cut short: a shorter path would name another file.
    if (length == 0 || length >= MAX_PATH) return TDUnicodeString();
    return TDUnicodeString(path, length);
}

TDUnicodeString PathLibrary::ModuleFolder(HMODULE module) {
    const TDUnicodeString path = ModuleFileName(module);
    const size_t last = path.ReverseFind(TDUnicodeString(L"\\"));
    return last == npos ? TDUnicodeString() : path.Mid(0, last);
}

TDUnicodeString PathLibrary::ModuleFolderFile(HMODULE module, const TDUnicodeString& name) {
    const TDUnicodeString folder = FolderOf(ModuleFileName(module));
    return folder.IsNotEmpty() ? folder + name : TDUnicodeString();
}
