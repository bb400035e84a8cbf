// Long texts for the tests of the XML readers. Portable: the native tests use it too.
#pragma once

#include <string>

// The part, times times over.
inline std::string Repeat(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}
