// The four i686 Pro Tools libraries executed as a 32-bit host executes them: each <Pack>.dpm is
// loaded beside the i686 stand-ins of the host's libraries (its imports of DAE.dll by name,
// DigiExt.dll by ordinal, DSI.dll by decorated name and DSPManager.dll bind to them), registers its
// open and close routines with the engine, opens, lists its effect types in factory order and
// closes and unloads leaving nothing behind; WinPlugInOpen(73) opens it too. For every program of
// every type, the AudioSuite process renders through connection records of the host's 32-bit
// layout what the same effect's VST object renders with the same values, bit for bit, for as long
// as it takes every delay line and echo of the program to sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "AudioEffectX.h"
#include "Catalogue.h"
#include "ControlValueMapping.h"
#include "Effect.h"
#include "EffectBuilder.h"
#include "PackTypes.h"
#include "Pe32Files.h"
#include "ProTools32Host.h"
#include "Runner.h"
#include "Vst32Host.h"
#include "support/DelayReach.h"
#include "support/ProToolsHost.h"
#include "support/VstStream.h"

// The effects' random numbers come from the C runtime; the libraries under test draw them from
// msvcrt's generator (the runner's), so the effect code linked here draws them from the same one.
namespace {
uint32_t gRandState = 1;
}
extern "C" void srand(unsigned seed) {
    gRandState = seed;
}
extern "C" int rand() {
    gRandState = gRandState * 214013u + 2531011u;
    return int((gRandState >> 16) & 0x7fff);
}

namespace {

struct PackCase {
    const char* pack;
    const char* library;
    int i686Libraries;      // effects of the pack shipped as i686 VST libraries
    int monoToStereoTypes;  // types that take a mono track to stereo
};

const PackCase kPacks[] = {
    {"Mirelle", PE32_PROTOOLS_LIBRARY_Mirelle, 1, 4},
    {"Tonvale", PE32_PROTOOLS_LIBRARY_Tonvale, 1, 0},
    {"Purlane", PE32_PROTOOLS_LIBRARY_Purlane, 0, 1},
    {"Workhaven", PE32_PROTOOLS_LIBRARY_Workhaven, 1, 1},
};

// Routine selectors (the host's routine table).
enum : uint32_t {
    kCreateProcess = 19,
    kDeleteProcess = 20,
    kGetNumProcessTypes = 22,
    kConnectInput = 30,
    kConnectOutput = 31,
    kDisconnectInput = 32,
    kDisconnectOutput = 33,
    kSetControlValue = 46,
    kMarkProcessTypesAvailable = 91,
    kRenderAudio = 105,
};

// The host's AudioSuite connection record as the 32-bit library reads it: the sample buffer at
// byte 16, the frame count at 20, the sample rate at 52, 56 bytes in all.
struct Record32 {
    alignas(4) uint8_t bytes[56];

    void Clear() { std::memset(bytes, 0, sizeof bytes); }
    void SetSamples(float* samples) {
        const uint32_t address = pe32::Arg(samples);
        std::memcpy(bytes + 16, &address, 4);
    }
    void SetFrames(int32_t frames) { std::memcpy(bytes + 20, &frames, 4); }
    int32_t Frames() const {
        int32_t frames;
        std::memcpy(&frames, bytes + 20, 4);
        return frames;
    }
    void SetRate(float rate) { std::memcpy(bytes + 52, &rate, 4); }
};

constexpr float kRate = 48000.0f;
constexpr int kBlockSize = 512;
const std::vector<int> kBlockPattern = {512, 389, 97};
constexpr unsigned kSeed = 1;

using pthost::Channels;

void ExpectTypes(const PackCase& pack, const std::vector<ProTools32Host::Type>& types) {
    ExpectPackTypes(pack.pack, types);
}

void ExpectBalanced(const ProTools32Host& host) {
    ExpectStandInsBalanced(host);
}

// The VST side: the effect's object over the catalogue's definition, the preset's values set as
// the host sets parameters, the host's start of a stream and replacing renders of the blocks.
Channels VstRender(const EffectTable& table, const PresetRow& preset, const Channels& inputs,
                   const std::vector<int>& blocks) {
    auto* definition = new CFilterWrap();
    BuildEffect(*definition, table, false);
    auto* effect = new CEffect(nullptr, definition);
    AEffect* e = effect->getAeffect();
    const Channels outputs =
        pthost::RenderStream(e, preset, inputs, kRate, kBlockSize, blocks, [] { srand(kSeed); });
    e->dispatcher(e, effMainsChanged, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    return outputs;
}

// The Pro Tools side: a new process of the type, the preset's values as controls, each block
// through an input and an output record per channel and the render routine; as the host does, the
// output records keep the frame count the library wrote last, and the outputs start with garbage.
Channels ProToolsRender(const ProTools32Host& host, uint32_t key, const PresetRow& preset,
                        const Channels& inputs, const std::vector<int>& blocks) {
    int32_t inst = 0;
    if (host.Routine(kCreateProcess, {key, pe32::Arg(&inst)}) != 0) return {};
    for (int k = 0; k < preset.valueCount; ++k)
        EXPECT_EQ(
            host.Routine(kSetControlValue, {key, pe32::Arg(inst), pe32::Arg(int32_t(k + 2)),
                                            pe32::Arg(ParameterToControlValue(preset.values[k]))}),
            0);
    pe32::SeedRand(kSeed);
    Record32 records[4];
    for (Record32& record : records) record.Clear();
    const uint32_t channels = uint32_t(inputs.size());
    Channels outputs(inputs.size(), std::vector<float>(inputs[0].size(), 0.0f));
    size_t at = 0;
    for (int block : blocks) {
        Channels in(channels), out(channels);
        for (uint32_t c = 0; c < channels; ++c) {
            in[c].assign(inputs[c].begin() + long(at), inputs[c].begin() + long(at) + block);
            out[c].assign(size_t(block), 1234.5f);
            Record32& input = records[2 * c];
            Record32& output = records[2 * c + 1];
            input.Clear();
            input.SetSamples(in[c].data());
            input.SetFrames(block);
            input.SetRate(kRate);
            output.SetSamples(out[c].data());
            output.SetRate(kRate);
            EXPECT_EQ(host.Routine(kConnectInput, {key, pe32::Arg(inst), c + 1, pe32::Arg(&input)}),
                      0);
            EXPECT_EQ(
                host.Routine(kConnectOutput, {key, pe32::Arg(inst), c + 1, pe32::Arg(&output)}), 0);
        }
        int32_t rendered = 0;
        EXPECT_EQ(host.Routine(kRenderAudio, {key, pe32::Arg(inst), pe32::Arg(&rendered)}), 0);
        EXPECT_EQ(rendered, block);
        for (uint32_t c = 0; c < channels; ++c) {
            EXPECT_EQ(records[2 * c + 1].Frames(), block);
            EXPECT_EQ(records[2 * c].Frames(), 0);
            host.Routine(kDisconnectInput, {key, pe32::Arg(inst), c + 1});
            host.Routine(kDisconnectOutput, {key, pe32::Arg(inst), c + 1});
            std::copy(out[c].begin(), out[c].end(), outputs[c].begin() + long(at));
        }
        at += size_t(block);
    }
    EXPECT_EQ(host.Routine(kDeleteProcess, {key, pe32::Arg(inst)}), 0);
    return outputs;
}

// The i686 VST library of an effect where this build has one, else null.
const char* I686Library(const std::string& displayName) {
    for (const char* path : kPe32EffectLibraries) {
        const std::string file(path);
        if (file.substr(file.rfind('/') + 1) == displayName + ".dll") return path;
    }
    return nullptr;
}

// The same render through the effect's i686 VST library, called as a 32-bit VST host calls it.
Channels Vst32Render(const char* path, const PresetRow& preset, const Channels& inputs,
                     const std::vector<int>& blocks) {
    Vst32Library library(path);
    AEffect* e = library.Open();
    if (!e) return {};
    const Channels outputs = pthost::RenderStream(e, preset, inputs, kRate, kBlockSize, blocks,
                                                  [] { pe32::SeedRand(kSeed); });
    Close32(e);
    return outputs;
}

// The reach of the longest delay path of a few programs at 48000 Hz, from the delay formulas of
// the filters: an echo tap's delay is value * rate and its repeat comes one delay later; a
// cross-channel delay is int(value * rate / 10); the delays of one branch add up; a chorus reads
// up to its base delay plus its LFO depth; a reverb's sum of combs passes the four all-passes of
// its side in series, so its reach is the right side's longest comb and all four all-passes
// (1640 + 579 + 464 + 364 + 248 = 3295).
TEST(ProgramReach, CoversTheLongestDelayPathOfTheProgram) {
    struct Case {
        const char* effect;
        int preset;
        double frames;
    };
    const Case cases[] = {
        {"Tidemar Delay", 0, 2 * 0.358 * 48000},  // Staggered Echo: Delay B
        {"Tidemar Delay", 1, 2 * 1.0 * 48000},    // Long Delay
        {"Tidemar Echo", 0, 2 * 0.065 * 48000},   // Slap Back
        {"Tidemar Echo", 4, 2 * 0.799 * 48000},   // Long Longer Longest: Delay B
        // Cavern: room size 1 sets Delay B to 0.299; the reverb follows the echo.
        {"Tidemar Reverb", 1, 2 * 0.299 * 48000 + 3295},
        // Subtle Ambience: room size 0.366 sets Delay B to 0.007 + 0.366 * 0.292.
        {"Tidemar Reverb", 0, 2 * (0.007 + 0.366 * 0.292) * 48000 + 3295},
        // Ambience: the reverb's branch outlasts two delays of int(0.164 * 4800) = 787.
        {"Tidemar Slap Back", 1, 3295},
        // Soft Echoes: two delays of 0.731 in series in the echo branch.
        {"Tidemar Slap Back", 2, 2 * int(0.731 * 4800)},
        // Stereo: the right channel's delay of 0.204 is the longer.
        {"Tidemar Stereoizer", 0, int(0.204 * 4800)},
        // Weird Echoes: a base delay of 0.015 + 0.89 * 0.885, an LFO depth of 1 (10 ms).
        {"Tidemar Chorus", 2, (0.015 + 0.89 * 0.885) * 4800 + 480},
        {"Tidemar Distortion", 0, 0},
    };
    for (const Case& c : cases) {
        const EffectTable* table = FindEffectByName(c.effect);
        ASSERT_NE(table, nullptr) << c.effect;
        EXPECT_NEAR(pthost::DelayReach(*table, table->presets[c.preset], kRate), c.frames, 2.0)
            << c.effect << " " << table->presets[c.preset].name;
    }
    const std::vector<int> blocks = pthost::BlocksCovering(kBlockPattern, 2000);
    EXPECT_EQ(blocks, (std::vector<int>{512, 389, 97, 512, 389, 97, 512, 389, 97}));
}

class ProToolsLibrary32 : public testing::TestWithParam<PackCase> {};

TEST_P(ProToolsLibrary32, OpensRendersEachTypeAsItsVstEffectAndUnloadsCleanly) {
    const PackCase& pack = GetParam();
    ProTools32Host host(PE32_PROTOOLS_STANDIN_FOLDER);
    ASSERT_NO_THROW(host.LoadLibrary(pack.library));
    // At load the library only hands the engine its routines.
    EXPECT_TRUE(host.HasRegisteredOpenClose());
    EXPECT_EQ(host.DAEBalance().registrations, 1);
    EXPECT_EQ(host.DSILog(), "");

    ASSERT_EQ(host.Open(), 0);
    EXPECT_NE(host.DigiExtLog().find(std::string(pack.pack) + ".dpm.rsr)"), std::string::npos)
        << host.DigiExtLog();
    EXPECT_NE(host.DAELog().find("NewNamedLock("), std::string::npos) << host.DAELog();
    EXPECT_EQ(host.Routine(kMarkProcessTypesAvailable, {1u}), 0);
    int32_t status = -1;
    const auto types = host.ListTypes(&status);
    EXPECT_EQ(status, 0);
    ExpectTypes(pack, types);

    int i686Compared = 0, monoTypes = 0;
    for (const ProTools32Host::Type& type : types) {
        const EffectTable* table = FindEffectById(int32_t(type.type));
        ASSERT_NE(table, nullptr) << type.name;
        const char* i686 = I686Library(table->displayName);
        for (const PresetRow& preset : table->presets) {
            SCOPED_TRACE(std::string(table->displayName) + ", preset " + preset.name);
            const std::vector<int> blocks =
                pthost::ProgramBlocks(kBlockPattern, *table, preset, kRate, kBlockSize);
            const int frames = pthost::FramesOf(blocks);
            const Channels stereo = {pthost::TestSignal(0, frames), pthost::TestSignal(1, frames)};
            const Channels pt = ProToolsRender(host, type.type, preset, stereo, blocks);
            const Channels vst = VstRender(*table, preset, stereo, blocks);
            ASSERT_EQ(pt.size(), 2u);
            for (size_t c = 0; c < 2; ++c)
                EXPECT_EQ(pthost::FirstDifference(pt[c], vst[c]), -1) << "channel " << c;
            // Where the effect ships as an i686 VST library, that library renders the same.
            if (i686) {
                const Channels vst32 = Vst32Render(i686, preset, stereo, blocks);
                ASSERT_EQ(vst32.size(), 2u);
                for (size_t c = 0; c < 2; ++c)
                    EXPECT_EQ(pthost::FirstDifference(pt[c], vst32[c]), -1)
                        << "i686 VST, channel " << c;
            }
            // A mono track through a type that takes it to stereo: port 1 alone, both of the
            // effect's outputs in its one buffer, as the VST effect given one buffer for both
            // channels.
            if (!table->proToolsMonoToStereo) continue;
            const Channels mono = {stereo[0]};
            const Channels ptMono = ProToolsRender(host, type.type, preset, mono, blocks);
            ASSERT_EQ(ptMono.size(), 1u);
            EXPECT_EQ(
                pthost::FirstDifference(ptMono[0], VstRender(*table, preset, mono, blocks)[0]), -1)
                << "mono";
            if (i686) {
                EXPECT_EQ(
                    pthost::FirstDifference(ptMono[0], Vst32Render(i686, preset, mono, blocks)[0]),
                    -1)
                    << "i686 VST, mono";
            }
        }
        if (i686) ++i686Compared;
        if (table->proToolsMonoToStereo) ++monoTypes;
    }
    EXPECT_EQ(i686Compared, pack.i686Libraries);
    EXPECT_EQ(monoTypes, pack.monoToStereoTypes);

    EXPECT_EQ(host.Close(), 0);
    EXPECT_NE(host.DigiExtLog().find("ClosePlugInResFile("), std::string::npos);
    EXPECT_TRUE(host.FreeLibrary());
    ExpectBalanced(host);
}

// An engine without SetPlugInOpenAndCloseProcs: the library opens at load (its DllMain finds no
// registration in the loaded DAE.dll) and closes at unload.
TEST_P(ProToolsLibrary32, OpensAtLoadWhenTheEngineCannotTakeItsRoutines) {
    const PackCase& pack = GetParam();
    ProTools32Host host(PE32_PROTOOLS_STANDIN_NOREGISTRATION_FOLDER);
    ASSERT_NO_THROW(host.LoadLibrary(pack.library));
    EXPECT_FALSE(host.HasRegisteredOpenClose());
    EXPECT_EQ(host.DigiExtBalance().resFilesOpen, 1);
    EXPECT_EQ(host.Routine(kMarkProcessTypesAvailable, {1u}), 0);
    ExpectTypes(pack, host.ListTypes());
    EXPECT_TRUE(host.FreeLibrary());
    ExpectBalanced(host);
}

TEST_P(ProToolsLibrary32, OpensThroughWinPlugInOpen) {
    const PackCase& pack = GetParam();
    ProTools32Host host(PE32_PROTOOLS_STANDIN_FOLDER);
    ASSERT_NO_THROW(host.LoadLibrary(pack.library));
    EXPECT_EQ(host.WinPlugInOpen(72), -1);
    EXPECT_EQ(host.Routine(kGetNumProcessTypes, {0u}), -7003);  // nothing opened
    ASSERT_EQ(host.WinPlugInOpen(73), 0);
    EXPECT_EQ(host.Routine(kMarkProcessTypesAvailable, {1u}), 0);
    ExpectTypes(pack, host.ListTypes());
    EXPECT_EQ(host.WinPlugInClose(), 0);
    EXPECT_TRUE(host.FreeLibrary());
    ExpectBalanced(host);
}

INSTANTIATE_TEST_SUITE_P(Packs, ProToolsLibrary32, testing::ValuesIn(kPacks),
                         [](const testing::TestParamInfo<PackCase>& info) {
                             return std::string(info.param.pack);
                         });

}  // namespace
