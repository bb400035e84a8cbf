// The suite's registry settings: narrow REG_SZ values under "Software\Tidemar\<section>", read from
// the current user and then the local machine, written to the current user only.
#pragma once

#include <cstddef>

#include "TDString.h"

// Characters of a formatted key path or file path, terminator included.
constexpr size_t kMaxPathChars = 260;

// Formats into out[kMaxPathChars]; false (and out empty) when the result would not fit.
bool FormatMaxPath(char* out, const char* format, ...);

// The value's text from HKEY_CURRENT_USER, else from HKEY_LOCAL_MACHINE; empty when neither has it.
TDString QueryUserOrMachineString(const char* keyPath, const char* valueName);
// The same lookup, copied to out (outSize bytes with the terminator); false when neither root has
// the value or its text does not fit.
bool QueryUserOrMachineValue(const char* keyPath, const char* valueName, char* out, size_t outSize);

TDString GetSettingString(const char* section, const char* valueName);
bool GetSetting(const char* section, const char* valueName, char* out, size_t outSize);
// Writes the text under the current user, creating the key when missing; true on success.
bool SetSetting(const char* section, const char* valueName, const char* text);

// Build number of the library: two-digit year, month, day of the build date, e.g. 101101.
int GetBuildNumber();
// The same from a date text in the compiler's format "Nov  1 2010"; 0 when shorter than 11
// characters.
int BuildNumberFromDate(const char* date);
