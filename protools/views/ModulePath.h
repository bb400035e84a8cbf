// A module's path as the system's module file name call gives it, limited to 255 characters; the
// reader is the seam that tests replace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Reads a module's path the way the system's module file name call does: writes at most size
// characters into the buffer and answers the path's length, or size when the path and its
// terminating zero do not fit.
template <class Char>
using BasicModulePathReader = std::function<uint32_t(Char* buffer, uint32_t size)>;
using ModulePathReader = BasicModulePathReader<char>;
using WideModulePathReader = BasicModulePathReader<wchar_t>;

// The longest module path taken.
constexpr uint32_t kMaxModulePath = 255;

// The module's path; empty when there is none or it is longer than kMaxModulePath characters. The
// reader gets room for those, their terminating zero and one more, so a longer path fills the
// room and is refused.
template <class Char>
std::basic_string<Char> ReadModulePath(const BasicModulePathReader<Char>& read) {
    Char name[kMaxModulePath + 2] = {};
    const uint32_t length = read(name, kMaxModulePath + 2);
    if (length == 0 || length > kMaxModulePath) return std::basic_string<Char>();
    return std::basic_string<Char>(name, length);
}
