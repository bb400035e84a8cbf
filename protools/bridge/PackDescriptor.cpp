/*
 * Holds each pack's descriptor as a constant table, with the maker name, the maker id and product
 * id 1 shared by all of them. Each table lists its factories in registration order, and the slots
 * after the listed ones are value-initialized to null. GetPackDescriptor maps a Pack to its table.
 * CountPackEffects counts the non-null factories at the front of a table.
 */
#include "PackDescriptor.h"

#include "FourCharCode.h"

namespace {

constexpr const char* kManufacturer = "Tidemar, Inc.";
// Being constexpr, the id can go straight into the descriptor aggregates below as a compile-time
// constant.
constexpr uint32_t kManufacturerId = FourCharCode("TdFx");

// Only eight of the 32 factory slots are given, so the remaining 24 are null, and that null is
// where CountPackEffects stops.
const PackDescriptor kMirelle = {
    "Tidemar Audio Mirelle",
    kManufacturer,
    kManufacturerId,
    1,
    {CreateDelayProcess, CreateFlangeProcess, CreateChorusProcess, CreateDistortProcess,
     CreateEchoProcess, CreateReverbProcess, CreatePhaserProcess, CreateSlapProcess}};

const PackDescriptor kTonvale = {
    "Tidemar Audio Tonvale",
    kManufacturer,
    kManufacturerId,
    1,
    {CreateHighShelfProcess, CreateLowShelfProcess, CreateFilterSweepProcess,
     CreateGraphicEQProcess, CreateLowPassProcess, CreateHighPassProcess, CreateSwirlProcess,
     CreateToneEliminatorProcess}};

const PackDescriptor kPurlane = {
    "Tidemar Audio Purlane",
    kManufacturer,
    kManufacturerId,
    1,
    {CreatePolishProcess, CreateGateProcess, CreateCleanerProcess, CreateHumRemoverProcess,
     CreateDynamicNoiseProcess, CreateFFTNoiseProcess}};

const PackDescriptor kWorkhaven = {
    "Tidemar Audio Workhaven",
    kManufacturer,
    kManufacturerId,
    1,
    {CreateBassBoostProcess, CreateCompacterProcess, CreateCrispProcess, CreateExpandProcess,
     CreateSharpenerProcess, CreateMonofierProcess, CreateStereoProcess,
     CreateDualCompressorProcess, CreateDualExpandProcess, CreateToneCompressorProcess,
     CreateToneExpanderProcess}};

}  // namespace

// Pack::Mirelle breaks out of the switch, as does any value outside the four enumerators, and both
// get the Mirelle descriptor. Every path returns a reference to a namespace-scope constant.
const PackDescriptor& GetPackDescriptor(Pack pack) {
    switch (pack) {
        case Pack::Tonvale:
            return kTonvale;
        case Pack::Purlane:
            return kPurlane;
        case Pack::Workhaven:
            return kWorkhaven;
        case Pack::Mirelle:
            break;
    }
    return kMirelle;
}

size_t CountPackEffects(const PackDescriptor& descriptor) {
    size_t count = 0;
    while (count < kEffectFactoryTableSize && descriptor.effectFactories[count]) ++count;
    return count;
}
