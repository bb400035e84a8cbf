// Compiled once into each library with TD_THIS_PACK set to its pack (Mirelle, Tonvale, Purlane or
// Workhaven).
#include "PackData.h"

#ifndef TD_THIS_PACK
#error "TD_THIS_PACK names the library's pack"
#endif

const PackData& ThisPackData() {
    return GetPackData(Pack::TD_THIS_PACK);
}
