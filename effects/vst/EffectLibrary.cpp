/*
 * Starts the process-wide central binding empty, as when no central loads.
 */
#include "EffectLibrary.h"

EffectLibraryBinding g_effectLibrary = {nullptr, nullptr};
