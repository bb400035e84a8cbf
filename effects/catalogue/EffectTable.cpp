/*
 * Looks up a filter kind's class name and parameter count in a static table indexed by the enum's
 * underlying value.
 */
#include "EffectTable.h"

const FilterKindInfo& GetFilterKindInfo(FilterKind kind) {
    // In FilterKind order.
    static const FilterKindInfo kInfo[] = {
        {"CBiQuadFilter", 4}, {"CCompander", 10},  {"CNoiseReduction", 1}, {"CReverb", 6},
        {"CClip", 2},         {"CFade", 1},        {"CGain", 1},           {"CToneRemove", 4},
        {"CDelayFilter", 3},  {"CMultiFilter", 9}, {"CSteroidFilter", 11}, {"CEcho", 5},
        {"CChorus", 9},       {"CNoiseGate", 3},   {"CMonoFilter", 1},
    };
    // Row order must track the enum: FilterKind::Chorus is 12, so it reads {"CChorus", 9}.
    return kInfo[static_cast<int>(kind)];
}
