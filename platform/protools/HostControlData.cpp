/*
 * Holds the installed control data service in one pointer, null until SetHostControlData swaps one
 * in.
 */
#include "HostControlData.h"

namespace {
IHostControlData* g_hostControlData = nullptr;
}

IHostControlData* GetHostControlData() {
    return g_hostControlData;
}

IHostControlData* SetHostControlData(IHostControlData* service) {
    IHostControlData* previous = g_hostControlData;
    g_hostControlData = service;
    return previous;
}
