/*
 * Copies at most length characters of text plus a zero byte; a negative length copies none, and
 * memmove allows overlapping buffers.
 */
#include "PluginControl.h"

#include <cstring>

CPluginControl::~CPluginControl() = default;

void CPluginControl::CopyCut(char* destination, const char* text, int32_t length) {
    size_t count = std::strlen(text);
    if (length < 0) length = 0;
    if (count > size_t(length)) count = size_t(length);
    std::memmove(destination, text, count);
    destination[count] = 0;
}
