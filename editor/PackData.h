// The pack data compiled into every plug-in central and Pro Tools library of a pack: help file,
// product title and the pack's effect names (in help-topic order, ending with a null entry).
#pragma once

#include "Pack.h"

struct PackData {
    const char* helpFileName;
    const char* productTitle;
    const char* const* effectNames;
};

const PackData& GetPackData(Pack pack);

// The pack of the library being built (defined once per library, see ThisPack.cpp).
const PackData& ThisPackData();
