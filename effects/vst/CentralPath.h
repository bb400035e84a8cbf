// Composes the full file name of a pack's plug-in central from the pack's install folder.
#pragma once

#include <cstddef>

// path = folder, a backslash unless the folder is empty or already ends in one, then fileName.
// False, with path emptied, when the whole (and its terminator) does not fit in size bytes.
bool ComposeCentralPath(const char* folder, const char* fileName, char* path, size_t size);

// True for a folder that names one place whatever the current drive and folder are: a drive
// letter, a colon and a separator ("C:\Packs"), or a UNC name ("\\server\share"). False for
// empty, relative ("Packs", ".", "..\x"), drive-relative ("C:Packs") and rooted ("\Packs")
// folders.
bool IsAbsoluteFolder(const char* folder);
