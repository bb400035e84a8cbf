#include "PackDescriptor.h"

#include "FourCharCode.h"
#include "ProToolsEffects.h"

namespace {

template <class Definition>
CFilterWrap* MakeDefinition() {
    return new Definition;
}

constexpr const char* kManufacturer = "Tidemar, Inc.";
constexpr uint32_t kManufacturerId = FourCharCode("TdFx");

const PackDescriptor kMirelle = {
    "Tidemar Audio Mirelle", kManufacturer, kManufacturerId, 1,
    {MakeDefinition<CDelay>, MakeDefinition<CFlange>, MakeDefinition<CTDChorus>, MakeDefinition<CTDDistort>,
     MakeDefinition<CTDEcho>, MakeDefinition<CTDReverb>, MakeDefinition<CPhaser>, MakeDefinition<CSlap>}};

const PackDescriptor kTonvale = {
    "Tidemar Audio Tonvale", kManufacturer, kManufacturerId, 1,
    {MakeDefinition<CHighShelf>, MakeDefinition<CLowShelf>, MakeDefinition<CFilterSweep>,
     MakeDefinition<CGraphicEQ>, MakeDefinition<CLowPass>, MakeDefinition<CHighPass>, MakeDefinition<CSwirl>,
     MakeDefinition<CToneEliminator>}};

const PackDescriptor kPurlane = {
    "Tidemar Audio Purlane", kManufacturer, kManufacturerId, 1,
    {MakeDefinition<CPolish>, MakeDefinition<CGate>, MakeDefinition<CCleaner>, MakeDefinition<CHumRemover>,
     MakeDefinition<CDynamicNoise>, MakeDefinition<CFFTNoise>}};

const PackDescriptor kWorkhaven = {
    "Tidemar Audio Workhaven", kManufacturer, kManufacturerId, 1,
    {MakeDefinition<CBassBoost>, MakeDefinition<CCompacter>, MakeDefinition<CCrisp>, MakeDefinition<CExpand>,
     MakeDefinition<CSharpener>, MakeDefinition<CMonofier>, MakeDefinition<CStereo>,
     MakeDefinition<CDualCompressor>, MakeDefinition<CDualExpand>, MakeDefinition<CToneCompressor>,
     MakeDefinition<CToneExpander>}};

}  // namespace

const PackDescriptor& GetPackDescriptor(Pack pack) {
    switch (pack) {
    case Pack::Tonvale: return kTonvale;
    case Pack::Purlane: return kPurlane;
    case Pack::Workhaven: return kWorkhaven;
    case Pack::Mirelle: break;
    }
    return kMirelle;
}

size_t CountPackEffects(const PackDescriptor& descriptor) {
    size_t count = 0;
    while (count < kEffectFactoryTableSize && descriptor.definitions[count]) ++count;
    return count;
}
