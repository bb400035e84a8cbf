// The setup program: installs the files named by the install descriptions beside it, or, with
// "-u" on the command line, removes what its install log records.
#include <windows.h>

#include "InstallManager.h"
#include "SetupMateResources.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    try {
        InstallManager manager(instance, IDI_SETUPMATE);
        manager.Run(TDUnicodeString(commandLine));
    } catch (...) {
        // Out of memory ends the run quietly; whatever was done stays done.
    }
    return 0;
}
