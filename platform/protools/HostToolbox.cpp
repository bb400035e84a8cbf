/*
 * Holds the installed toolbox in one pointer, null until SetHostToolbox swaps in another.
 */
#include "HostToolbox.h"

namespace {
IHostToolbox* g_hostToolbox = nullptr;
}

IHostToolbox* GetHostToolbox() {
    return g_hostToolbox;
}

IHostToolbox* SetHostToolbox(IHostToolbox* toolbox) {
    IHostToolbox* previous = g_hostToolbox;
    g_hostToolbox = toolbox;
    return previous;
}
