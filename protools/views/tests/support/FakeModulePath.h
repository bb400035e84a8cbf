// A module path reader with the system call's behaviour, for the tests of the module path's users.
#pragma once

#include <cstdint>
#include <string>

#include "ModulePath.h"

// Gives the path; a path that does not fit with its terminating zero is cut to the buffer's size
// (terminated on its last character) and the size is answered.
template <class Char>
BasicModulePathReader<Char> ReaderOf(const std::basic_string<Char>& modulePath) {
    return [modulePath](Char* buffer, uint32_t size) -> uint32_t {
        if (size == 0) return 0;
        if (modulePath.size() < size) {
            modulePath.copy(buffer, modulePath.size());
            buffer[modulePath.size()] = Char(0);
            return uint32_t(modulePath.size());
        }
        modulePath.copy(buffer, size - 1);
        buffer[size - 1] = Char(0);
        return size;
    };
}
