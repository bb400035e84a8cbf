// The library's pack, taken from the one effect it links.
#include "EffectLibrary.h"
#include "TDEffect.h"

const PackConstants& LibraryPack() {
    return GetPackConstants(LinkedEffectTable().pack);
}
