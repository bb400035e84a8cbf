#pragma once

#include "TDUnicodeString.h"

// The forms of path that the setup program writes to or deletes from. Targets come from
// descriptions, the registry, the folder picker and the install log; none of them may steer a
// copy or a deletion to a device, a relative place or a wildcard.

// True for an absolute drive path ("C:\...") or UNC path ("\\server\share\..."), with no "\\?\"
// or "\\.\" prefix, no "." or ".." part, no wildcard, no NUL, no ':' past the drive and no
// control character. "/" counts as a separator when the parts are checked.
bool IsAcceptedPath(const TDUnicodeString& path);

// True for a drive root ("C:" or "C:\") or a share root ("\\server\share" with or without the
// trailing backslash).
bool IsRootPath(const TDUnicodeString& path);
