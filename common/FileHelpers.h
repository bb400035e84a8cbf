#pragma once

#include "TDUnicodeString.h"

// File and folder helpers of the setup program (Windows builds). Failures give false; nothing is
// reported otherwise.

// Deletes the file when the path is not empty.
void RemoveFile(const TDUnicodeString& path);
// Copies the file, replacing an existing target.
bool CopyFileTo(const TDUnicodeString& source, const TDUnicodeString& target);
// True when the path names something (with foldersOnly: a folder).
bool PathExists(const TDUnicodeString& path, bool foldersOnly);
// True when the path, with or without a trailing backslash, names a folder.
bool FolderExists(const TDUnicodeString& path);
// True when the folder exists afterwards. Without withParents only the last level is created;
// with it, "/" counts as "\" and every missing level of a drive path is created in turn.
bool CreateFolder(const TDUnicodeString& path, bool withParents);
// Removes an empty folder; true when it existed and is gone afterwards.
bool RemoveFolder(const TDUnicodeString& path);
