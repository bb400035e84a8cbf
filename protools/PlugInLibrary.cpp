/*
 * Holds the library-wide state of the plug-in: whether the host opened it, and the path of its
 * resource file. It also deletes the process group and opens or closes the resource file through
 * the host toolbox. The path must be set with SetPlugInResourceFilePath before the open and close
 * calls use it.
 */
#include "PlugInEntry.h"

#include "HostToolbox.h"
#include "ProcessGroupInterface.h"
#include "ResourceSwap.h"

namespace {

bool g_openedByHost = false;
// The buffer's full size, 260 bytes, is given to MakeResourceFilePath.
char g_resourceFilePath[256 + 4] = {0};

}  // namespace

bool IsOpenedByHost() {
    return g_openedByHost;
}

void SetOpenedByHost(bool opened) {
    g_openedByHost = opened;
}

void DeletePlugInGroup() {
    // Any exception from deleting the group is swallowed, and the pointer is nulled in every case,
    // so a second call deletes nothing.
    try {
        delete gProcessGroup;
    } catch (...) {
    }
    gProcessGroup = nullptr;
}

void OpenPlugInResourceFile() {
    // Without a host toolbox, opening and closing the resource file do nothing.
    if (IHostToolbox* toolbox = GetHostToolbox())
        toolbox->OpenPlugInResFile(g_resourceFilePath, &SwapResourceCallback);
}

void ClosePlugInResourceFile() {
    if (IHostToolbox* toolbox = GetHostToolbox())
        toolbox->ClosePlugInResFile(g_resourceFilePath);
}

void SetPlugInResourceFilePath(const char* moduleFileName) {
    MakeResourceFilePath(moduleFileName, g_resourceFilePath, sizeof g_resourceFilePath);
}

const char* GetPlugInResourceFilePath() {
    return g_resourceFilePath;
}
