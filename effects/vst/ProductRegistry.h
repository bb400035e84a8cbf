// Reads one text value of a pack's product key "Software\Tidemar\<product key>", from the current
// user first, then from the local machine. Windows only.
#pragma once

#include <cstddef>

// 1 when read: text holds the value's text up to its first terminator (a REG_EXPAND_SZ value
// with its environment variables expanded). 0 when the key or a string value (REG_SZ or
// REG_EXPAND_SZ) of that name is missing under both roots, when the value does not fit the
// 1024-byte read buffer with a terminator, or when its text does not fit textSize bytes; text is
// then left untouched.
int ReadProductRegString(const char* productKey, const char* valueName, char* text,
                         size_t textSize);
