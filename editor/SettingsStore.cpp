/*
 * Reads and writes narrow string values under a per-section key built from kSettingsKey. Each read
 * tries the current user and then the local machine through ReadValue, always into a 10240-byte
 * heap buffer, and the String and Value forms differ only in where the text ends up. Key and file
 * paths are formatted through FormatMaxPath, so every path is limited to kMaxPathChars.
 * GetBuildNumber decodes the compiler's build date once per library.
 */
#include "SettingsStore.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kSettingsKey[] = "Software\\Tidemar\\%s";
constexpr DWORD kValueBufferBytes = 10240;

// Reads a value's text from one root into buffer (kValueBufferBytes), always terminated.
bool ReadValue(HKEY root, const char* keyPath, const char* valueName, char* buffer) {
    HKEY key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // One byte is kept back so that a value stored without its terminator still gets one.
    DWORD size = kValueBufferBytes - 1;
    // A value larger than the buffer makes the query fail, and then no text is returned.
    LONG status =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return false;
    // size counts the bytes stored: "abc" with its terminator gives 4 and rewrites the terminator,
    // "abc" without one gives 3 and adds it.
    buffer[size < kValueBufferBytes ? size : kValueBufferBytes - 1] = 0;
    return true;
}

// The current user's value, else the local machine's.
bool ReadUserOrMachine(const char* keyPath, const char* valueName, char* buffer) {
    // The machine value is read only when the user value is missing or unreadable.
    return ReadValue(HKEY_CURRENT_USER, keyPath, valueName, buffer) ||
           ReadValue(HKEY_LOCAL_MACHINE, keyPath, valueName, buffer);
}

}  // namespace

bool FormatMaxPath(char* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf returns the untruncated length, so a result of 260 or more means the text was cut.
    int n = std::vsnprintf(out, kMaxPathChars, format, args);
    va_end(args);
    if (n < 0 || static_cast<size_t>(n) >= kMaxPathChars) {
        out[0] = 0;
        return false;
    }
    return true;
}

TDString QueryUserOrMachineString(const char* keyPath, const char* valueName) {
    std::vector<char> buffer(kValueBufferBytes);
    if (!ReadUserOrMachine(keyPath, valueName, buffer.data())) return TDString();
    return TDString(buffer.data());
}

bool QueryUserOrMachineValue(const char* keyPath, const char* valueName, char* out,
                             size_t outSize) {
    if (!out || outSize == 0) return false;
    std::vector<char> buffer(kValueBufferBytes);
    if (!ReadUserOrMachine(keyPath, valueName, buffer.data())) return false;
    size_t length = std::strlen(buffer.data());
    // The text and its terminator must fit: an outSize of 4 takes at most 3 characters, and the
    // caller's buffer is left untouched on failure.
    if (length >= outSize) return false;
    std::memcpy(out, buffer.data(), length + 1);
    return true;
}

TDString GetSettingString(const char* section, const char* valueName) {
    char path[kMaxPathChars];
    if (!FormatMaxPath(path, kSettingsKey, section)) return TDString();
    return QueryUserOrMachineString(path, valueName);
}

bool GetSetting(const char* section, const char* valueName, char* out, size_t outSize) {
    char path[kMaxPathChars];
    if (!FormatMaxPath(path, kSettingsKey, section)) return false;
    return QueryUserOrMachineValue(path, valueName, out, outSize);
}

bool SetSetting(const char* section, const char* valueName, const char* text) {
    char path[kMaxPathChars];
    if (!text || !FormatMaxPath(path, kSettingsKey, section)) return false;
    HKEY key;
    // Creates the section key when missing and opens it when present.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG status = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

int BuildNumberFromDate(const char* date) {
    if (!date || std::strlen(date) < 11) return 0;
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int month = 0;
    // An unknown month abbreviation leaves month at 0, so the middle two digits of the number are
    // 00.
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(date, kMonths + 3 * m, 3) == 0) {
            month = m + 1;
            break;
        }
    auto number = [](char tens, char ones) {
        // A non-digit, such as the space that pads a one-digit day, counts as 0.
        int t = (tens >= '0' && tens <= '9') ? tens - '0' : 0;
        int o = (ones >= '0' && ones <= '9') ? ones - '0' : 0;
        return t * 10 + o;
    };
    int day = number(date[4], date[5]);
    int year = number(date[9], date[10]);
    // The year contributes its last two digits only, so the result has at most six digits.
    return year * 10000 + month * 100 + day;
}

int GetBuildNumber() {
    // Decoded on first call and then reused.
    static const int build = BuildNumberFromDate(__DATE__);
    return build;
}
