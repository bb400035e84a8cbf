// How the plug-in library comes up and goes down: the open and close routines the engine calls
// (or the DLL entry, when the engine cannot be reached), the exported open, close and creation
// entries, the library's single process group and its resource file.
//
// Only the first open works; later opens succeed without doing anything. The last close deletes
// the group and closes the resource file, when the first open succeeded.
#pragma once

#include <cstdint>

#include "HostCalling.h"

class CProcessGroupInterface;

// The pack's group, made by the pack's bridge; null when none can be made.
CProcessGroupInterface* CreateNoUIGroup();

// The DLL entry's part (after the pack options are set up): process attach stores the module
// handle and hands the open and close routines to the engine; when the engine cannot take them,
// the library opens at once and a failed open refuses the load (false). Process detach closes
// the library when it was opened at attach. Neither throws.
bool PlugInProcessAttach(void* module);
void PlugInProcessDetach();

// The open and close routines handed to the engine.
int16_t PlugInOpen();
int16_t PlugInClose();

// Exported entries. WinPlugInOpen opens only with the value 73 (else -1) and marks the library as
// opened through it; WinPlugInClose closes. NewPlugIn creates and initialises the group: -7003
// without a group, a library error's code, -7401 for any other failure.
extern "C" int32_t WinPlugInOpen(int32_t value);
extern "C" int32_t WinPlugInClose();
extern "C" int16_t PT_STDCALL NewPlugIn(int32_t unused);

// Library-wide state (PlugInLibrary.cpp, free of the group creation so that the group's own code
// can use it): whether the library was opened through WinPlugInOpen (processes then make no
// views), the group's deletion and the resource file.
bool IsOpenedByHost();
void SetOpenedByHost(bool opened);

// Deletes gProcessGroup, if any; never throws.
void DeletePlugInGroup();

// The resource file beside the module (its full file name with ".rsr"), opened with the byte-swap
// callback from the first open to the last close.
void OpenPlugInResourceFile();
void ClosePlugInResourceFile();
// The path is the module's file name (at most 255 characters) with ".rsr" appended.
void SetPlugInResourceFilePath(const char* moduleFileName);
const char* GetPlugInResourceFilePath();

// Makes the plug-in module's resource fork the current resource file for a stretch of work and
// answers the file that was current. Calls nest: the fork is opened by the outermost call (a fork
// that cannot be opened throws -7400) and closed when the matching RestoreResFile brings the depth
// back to 0; each RestoreResFile makes its own previous file current again.
int16_t UsePlugInResFile();
void RestoreResFile(int16_t previous);
