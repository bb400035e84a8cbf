// The same effect gives the same audio in both builds: each pack's x86_64 twin, loaded beside the
// stand-in host libraries as Pro Tools loads it, creates an AudioSuite process for every type;
// driven through the routine table with each preset's values set as controls, every process
// renders what the effect's VST library renders through its effect record with the same values,
// sample for sample, each long enough that every delay path of the preset has sounded. The
// library then closes and unloads leaving nothing behind. Mono renders of the effects that take a
// mono track to stereo put both of the effect's outputs into the one buffer, as the VST library
// does when given one buffer for both channels.
//
// Both sides draw their random numbers from the C runtime, which the test restarts at the same
// point of both call orders: before the sample rate reaches the effect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "ControlValueMapping.h"
#include "EffectTable.h"
#include "support/DelayReach.h"
#include "support/ProToolsHost.h"
#include "support/VstStream.h"
// Last: they bring in the system headers.
#include "ProToolsHostPaths.h"
#include "ProToolsTestHost.h"
#include "TestHost.h"
#include "VstLibraryPaths.h"

namespace {

constexpr float kRate = 48000.0f;  // a rate other than the effects' start-up 44100
constexpr int kBlockSize = 512;  // the Pro Tools process's block size, given to the VST effect too
const std::vector<int> kBlockPattern = {512, 389, 97, 500};
constexpr unsigned kSeed = 1;

using pthost::Channels;

struct SPack {
    const char* name;
    const char* library;
    size_t types;
};
const SPack kPacks[] = {{"Mirelle", PROTOOLS_LIBRARY_Mirelle, 8},
                        {"Tonvale", PROTOOLS_LIBRARY_Tonvale, 8},
                        {"Purlane", PROTOOLS_LIBRARY_Purlane, 6},
                        {"Workhaven", PROTOOLS_LIBRARY_Workhaven, 11}};

// The VST libraries of this build by effect id, loaded once.
std::map<int32_t, std::unique_ptr<CHostedLibrary>>& Libraries() {
    static std::map<int32_t, std::unique_ptr<CHostedLibrary>> libraries;
    if (libraries.empty()) {
        for (const char* path : kVstLibraryPaths) {
            std::unique_ptr<CHostedLibrary> library(new CHostedLibrary(path));
            if (!library->IsLoaded()) continue;
            AEffect* e = library->Open();
            if (!e) continue;
            const int32_t id = e->uniqueID;
            Close(e);
            libraries[id] = std::move(library);
        }
    }
    return libraries;
}

// The VST side: a new instance, the preset's values as the host sets parameters, then the host's
// start of a stream (rate, block size, resume) and replacing renders of the blocks. With one
// input channel, its buffer is given as both inputs and one output buffer as both outputs.
Channels VstRender(CHostedLibrary& library, const PresetRow& preset, const Channels& inputs,
                   const std::vector<int>& blocks) {
    AEffect* e = library.Open();
    if (!e) return {};
    const Channels outputs = pthost::RenderStream(e, preset, inputs, kRate, kBlockSize, blocks,
                                                  [] { std::srand(kSeed); });
    Close(e);
    return outputs;
}

// The Pro Tools side: a new process of the type, the preset's values as controls, renders of the
// blocks through connection records.
Channels ProToolsRender(const pthost::CRoutines& routines, pthost::CRecords& records, uint32_t key,
                        const PresetRow& preset, const Channels& inputs,
                        const std::vector<int>& blocks) {
    int32_t inst = 0;
    if (routines.CreateProcess(key, &inst) != 0) return {};
    for (int k = 0; k < preset.valueCount; ++k)
        EXPECT_EQ(
            routines.SetControlValue(key, inst, k + 2, ParameterToControlValue(preset.values[k])),
            0);
    std::srand(kSeed);
    Channels outputs =
        pthost::RenderThroughRecords(routines, records, key, inst, inputs, blocks, kRate);
    EXPECT_EQ(routines.DeleteProcess(key, inst), 0);
    return outputs;
}

TEST(RenderEquality, EveryProToolsTypeRendersAsItsVstLibrary) {
    pthost::CRecords records;
    int typesCompared = 0;
    std::set<int32_t> monoTypes;
    for (const SPack& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        CProToolsTestHost host(PROTOOLS_STANDIN_FOLDER);
        ASSERT_TRUE(host.LoadLibrary(pack.library)) << host.Error();
        ASSERT_EQ(host.Open(), 0);
        const pthost::CRoutines routines = host.Routines();
        ASSERT_EQ(routines.MarkProcessTypesAvailable(1), 0);
        const int16_t types = routines.CountTypes();
        ASSERT_EQ(size_t(types), pack.types);
        for (int32_t number = 1; number <= types; ++number) {
            const uint32_t key = routines.TypeID(number);
            const EffectTable* table = FindEffectById(int32_t(key));
            ASSERT_NE(table, nullptr) << key;
            auto found = Libraries().find(table->id);
            ASSERT_NE(found, Libraries().end()) << table->displayName << ": no VST library";
            CHostedLibrary& library = *found->second;
            ++typesCompared;

            for (const PresetRow& preset : table->presets) {
                SCOPED_TRACE(std::string(table->displayName) + ", preset " + preset.name);
                const std::vector<int> blocks =
                    pthost::ProgramBlocks(kBlockPattern, *table, preset, kRate, kBlockSize);
                const int frames = pthost::FramesOf(blocks);
                const Channels stereo = {pthost::TestSignal(0, frames),
                                         pthost::TestSignal(1, frames)};
                const Channels mono = {stereo[0]};
                const Channels monoPair = {stereo[0], stereo[0]};
                const Channels pt = ProToolsRender(routines, records, key, preset, stereo, blocks);
                const Channels vst = VstRender(library, preset, stereo, blocks);
                ASSERT_EQ(pt.size(), 2u);
                ASSERT_EQ(vst.size(), 2u);
                for (size_t c = 0; c < 2; ++c)
                    EXPECT_EQ(pthost::FirstDifference(pt[c], vst[c]), -1) << "channel " << c;

                if (!table->proToolsMonoToStereo) continue;
                const Channels ptMono =
                    ProToolsRender(routines, records, key, preset, mono, blocks);
                const Channels vstMono = VstRender(library, preset, mono, blocks);
                ASSERT_EQ(ptMono.size(), 1u);
                ASSERT_EQ(vstMono.size(), 1u);
                EXPECT_EQ(pthost::FirstDifference(ptMono[0], vstMono[0]), -1) << "mono";
                // Both outputs in one: the sum of the two channels of the same signal in stereo, up
                // to the order in which the chain's branches add.
                const Channels pair = VstRender(library, preset, monoPair, blocks);
                for (size_t i = 0; i < ptMono[0].size(); ++i) {
                    const float sum = pair[0][i] + pair[1][i];
                    ASSERT_NEAR(ptMono[0][i], sum, 1e-6f * (1.0f + std::fabs(sum))) << i;
                }
                monoTypes.insert(table->id);
            }
        }
        ASSERT_EQ(host.Close(), 0);
        EXPECT_TRUE(host.FreeLibrary());
        EXPECT_EQ(host.DAEBalance().locksHeld, 0);
        EXPECT_EQ(host.DAEBalance().objectsLive, 0);
        EXPECT_EQ(host.DigiExtBalance().handlesLive, 0);
        EXPECT_EQ(host.DigiExtBalance().resFilesOpen, 0);
    }
    EXPECT_EQ(typesCompared, 33);
    EXPECT_EQ(monoTypes.size(), 6u);  // Delay, Echo, Reverb, Slap Back, Audio Polish, Stereoizer
}

}  // namespace
