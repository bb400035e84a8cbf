#include "ProductRegistry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kReadBufferSize = 1024;

// Reads the value under one root into buffer as a terminated text; false when the key or value is
// missing, when the value is not a string (REG_SZ, or REG_EXPAND_SZ, whose environment variables
// are expanded), or when the data or its expansion fills the whole buffer without a terminator
// (too long). A number such as the REG_DWORD 46 is no text, even though its bytes read as ".".
bool ReadValue(HKEY root, const char* keyName, const char* valueName,
               char (&buffer)[kReadBufferSize]) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = REG_NONE;
    DWORD size = kReadBufferSize;
    const LONG result =
        RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    if (size < kReadBufferSize)
        buffer[size] = 0;  // registry data need not be terminated
    else if (!std::memchr(buffer, 0, kReadBufferSize))
        return false;
    if (type == REG_SZ) return true;
    char expanded[kReadBufferSize];
    const DWORD needed = ExpandEnvironmentStringsA(buffer, expanded, kReadBufferSize);
    if (needed == 0 || needed > kReadBufferSize) return false;
    std::memcpy(buffer, expanded, needed);
    buffer[kReadBufferSize - 1] = 0;
    return true;
}

}  // namespace

int ReadProductRegString(const char* productKey, const char* valueName, char* text,
                         size_t textSize) {
    char keyName[kReadBufferSize];
    const int keyLength =
        std::snprintf(keyName, sizeof keyName, "Software\\Tidemar\\%s", productKey);
    if (keyLength < 0 || static_cast<size_t>(keyLength) >= sizeof keyName) return 0;

    char buffer[kReadBufferSize];
    if (!ReadValue(HKEY_CURRENT_USER, keyName, valueName, buffer) &&
        !ReadValue(HKEY_LOCAL_MACHINE, keyName, valueName, buffer))
        return 0;
    const size_t length = std::strlen(buffer);
    if (length >= textSize) return 0;
    std::memcpy(text, buffer, length + 1);
    return 1;
}
