#include "FakeHostToolbox.h"

#include <cstdio>
#include <cstring>

CFakeHostToolbox::CFakeHostToolbox() : m_previous(SetHostToolbox(this)) {}

CFakeHostToolbox::~CFakeHostToolbox() {
    SetHostToolbox(m_previous);
}

void CFakeHostToolbox::NumToString(int32_t number, unsigned char* text) {
    ++numToStringCalls;
    char digits[16];
    int length = std::snprintf(digits, sizeof digits, "%ld", long(number));
    text[0] = (unsigned char)length;
    std::memcpy(text + 1, digits, size_t(length));
}
