// Composes the full file name of a pack's plug-in central from the pack's install folder.
#pragma once

#include <cstddef>

// path = folder, a backslash unless the folder is empty or already ends in one, then fileName.
// False, with path emptied, when the whole (and its terminator) does not fit in size bytes.
bool ComposeCentralPath(const char* folder, const char* fileName, char* path, size_t size);
