/*
 * Holds the installed engine in one pointer, null until SetHostEngine swaps in another.
 */
#include "HostEngine.h"

namespace {
IHostEngine* g_hostEngine = nullptr;
}

IHostEngine* GetHostEngine() {
    return g_hostEngine;
}

IHostEngine* SetHostEngine(IHostEngine* engine) {
    IHostEngine* previous = g_hostEngine;
    g_hostEngine = engine;
    return previous;
}
