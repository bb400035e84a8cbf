#pragma once

#include "TDUnicodeString.h"

// File and folder helpers of the setup program (Windows builds). Failures give false; nothing is
// reported otherwise.

// Deletes the file when the path is not empty, a read-only one too. A file that cannot be deleted
// keeps its attributes.
void RemoveFile(const TDUnicodeString& path);
// Copies the file, replacing an existing target, read-only or not. The copy keeps the source's
// attributes but the read-only one. A read-only target keeps its attribute when the copy fails.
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
