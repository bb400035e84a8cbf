/*
 * Keeps the library-wide state: the opened-by-host flag, the resource file path, and a nesting
 * depth with the open fork reference, which let UsePlugInResFile and RestoreResFile bracket work
 * in the module's resource fork. Calls must pair, each restore receiving the file its matching use
 * returned.
 */
#include "DAEError.h"
#include "HostToolbox.h"
#include "PlugInEntry.h"
#include "ProcessGroupInterface.h"
#include "ResourceSwap.h"

namespace {

bool g_openedByHost = false;
char g_resourceFilePath[256 + 4] = {0};
// The number of UsePlugInResFile calls not yet matched by RestoreResFile; g_resFork holds an open
// fork only while this is above 0.
int16_t g_resFileDepth = 0;
int16_t g_resFork = -1;

IHostToolbox& Toolbox() {
    IHostToolbox* toolbox = GetHostToolbox();
    ThrowIfNil(toolbox);
    return *toolbox;
}

}  // namespace

bool IsOpenedByHost() {
    return g_openedByHost;
}

void SetOpenedByHost(bool opened) {
    g_openedByHost = opened;
}

void DeletePlugInGroup() {
    try {
        // Exceptions from the destructor are swallowed and the pointer is cleared either way, so a
        // second call deletes nothing.
        delete gProcessGroup;
    } catch (...) {
    }
    gProcessGroup = nullptr;
}

void OpenPlugInResourceFile() {
    if (IHostToolbox* toolbox = GetHostToolbox())
        toolbox->OpenPlugInResFile(g_resourceFilePath, &SwapResourceCallback);
}

void ClosePlugInResourceFile() {
    if (IHostToolbox* toolbox = GetHostToolbox()) toolbox->ClosePlugInResFile(g_resourceFilePath);
}

void SetPlugInResourceFilePath(const char* moduleFileName) {
    MakeResourceFilePath(moduleFileName, g_resourceFilePath, sizeof g_resourceFilePath);
}

const char* GetPlugInResourceFilePath() {
    return g_resourceFilePath;
}

int16_t UsePlugInResFile() {
    IHostToolbox& toolbox = Toolbox();
    const int16_t previous = toolbox.CurResFile();
    // A nested call made while the fork is already current only deepens the count and hands back
    // the fork itself.
    if (g_resFileDepth != 0 && previous == g_resFork) {
        ++g_resFileDepth;
        return previous;
    }
    if (g_resFileDepth == 0) {
        const int16_t fork = toolbox.OpenPlugInResFork(1);
        // A fork that cannot be opened throws before the depth changes, so no restore is owed for
        // that call.
        if (fork <= 0) throw CDAEError(kDAEErrPrecondition);
        g_resFork = fork;
    }
    toolbox.UseResFile(g_resFork);
    ++g_resFileDepth;
    return previous;
}

void RestoreResFile(int16_t previous) {
    IHostToolbox& toolbox = Toolbox();
    // Example: a use from file A opens the fork at depth 1 and returns A; a nested use returns the
    // fork at depth 2; restoring the fork drops to 1 and keeps it current; restoring A closes the
    // fork and selects A. An unmatched restore clamps the depth to 0 and closes the fork again.
    if (--g_resFileDepth <= 0) {
        g_resFileDepth = 0;
        toolbox.CloseResFile(g_resFork);
    }
    toolbox.UseResFile(previous);
}
