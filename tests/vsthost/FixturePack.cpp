// The fixture library's pack: constants of its own, so that its tests' registry values and
// central files never meet those of the real packs (other tests write those).
#include "EffectLibrary.h"

const PackConstants& LibraryPack() {
    static const PackConstants kFixturePack = {Pack::Purlane, "Tidemar Audio Fixture for Windows",
                                               "FIX64.pkc", "FIX.pkc", "Tidemar Fixture Pack"};
    return kFixturePack;
}
