#include "ProductRegistry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kReadBufferSize = 1024;

// Reads the value under one root into buffer as a terminated text; false when the key or value is
// missing, or the data fills the whole buffer without a terminator (too long).
bool ReadValue(HKEY root, const char* keyName, const char* valueName, char (&buffer)[kReadBufferSize]) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = kReadBufferSize;
    const LONG result =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return false;
    if (size < kReadBufferSize) {
        buffer[size] = 0;  // registry data need not be terminated
        return true;
    }
    return std::memchr(buffer, 0, kReadBufferSize) != nullptr;
}

}  // namespace

int ReadProductRegString(const char* productKey, const char* valueName, char* text, size_t textSize) {
    char keyName[kReadBufferSize];
    const int keyLength = std::snprintf(keyName, sizeof keyName, "Software\\Tidemar\\%s", productKey);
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
