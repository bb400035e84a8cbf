/*
 * Wraps Windows module and version-resource calls for the plug-in's own file. It finds the module
 * holding this code and reads that module's file name, folder, version numbers and resources. The
 * folder goes through ReadModulePath with a reader around GetModuleFileNameW, so a different
 * reader can supply the path. The version lookup reads the name itself into a MAX_PATH buffer.
 */
#include "ModuleHelpers.h"

#include <vector>

namespace {

// The module's file name, or empty when the system cannot give it or cut it short.
std::wstring ModuleFileName(HMODULE module, DWORD capacity) {
    std::vector<wchar_t> name(capacity + 1, L'\0');
    DWORD length = GetModuleFileNameW(module, name.data(), capacity);
    // A result equal to the capacity means the name was cut short, so it counts as failure just
    // like 0.
    if (length == 0 || length >= capacity) return std::wstring();
    return std::wstring(name.data(), length);
}

}  // namespace

bool GetFileVersion(const wchar_t* path, FileVersion& version) {
    if (!path) return false;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    // A size of 0 means the file has no version information or cannot be read.
    if (size == 0) return false;
    std::vector<uint8_t> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return false;
    void* root = nullptr;
    UINT rootLength = 0;
    // The root query, a single backslash, gives the fixed file information; a value shorter than
    // that record is refused so its fields are never read past the end.
    if (!VerQueryValueW(block.data(), L"\\", &root, &rootLength) || !root ||
        rootLength < sizeof(VS_FIXEDFILEINFO))
        return false;
    const VS_FIXEDFILEINFO* info = static_cast<const VS_FIXEDFILEINFO*>(root);
    // Example: dwFileVersionMS 0x00020005 and dwFileVersionLS 0x00010007 give 2.5.1.7.
    version = FileVersion{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                          HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
    return true;
}

bool GetModuleVersion(HMODULE module, FileVersion& version) {
    std::wstring name = ModuleFileName(module, MAX_PATH);
    return !name.empty() && GetFileVersion(name.c_str(), version);
}

std::wstring GetModuleFolder(HMODULE module) {
    return GetModuleFolderFrom([module](wchar_t* buffer, uint32_t size) {
        return uint32_t(GetModuleFileNameW(module, buffer, DWORD(size)));
    });
}

std::wstring GetModuleFolderFrom(const WideModulePathReader& read) {
    const std::wstring name = ReadModulePath(read);
    // Either kind of slash counts. C:\Plug-Ins\x.dll gives C:\Plug-Ins\, C:x.dll gives C:, and a
    // name with neither gives an empty string.
    size_t separator = name.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        size_t colon = name.find(L':');
        return colon == std::wstring::npos ? std::wstring() : name.substr(0, colon + 1);
    }
    return name.substr(0, separator + 1);
}

const void* LoadModuleResource(HMODULE module, const wchar_t* type, int16_t id, long* size) {
    // The id passes through uint16_t so a negative id still forms an integer resource name; for
    // example, -1 becomes 65535.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(uint16_t(id)), type);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return nullptr;
    const void* bytes = LockResource(loaded);
    // size is written only when the bytes were got and a size pointer was passed.
    if (bytes && size) *size = long(SizeofResource(module, found));
    return bytes;
}

HMODULE GetPlugInModule() {
    HMODULE module = nullptr;
    // The address of this function finds the module that contains it, and the reference count is
    // left unchanged; if the call fails, module stays null.
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&GetPlugInModule), &module);
    return module;
}

void DefaultPathFileNameCallback::GetFileName(std::wstring& fileName) {
    // A null module gives the running program's folder, not the plug-in's. When that folder cannot
    // be had, only the relative name remains.
    fileName = GetModuleFolder(nullptr) + relativeName_;
}
