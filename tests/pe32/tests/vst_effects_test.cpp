// The i686 effect libraries themselves, executed by the PE32 runner as a 32-bit host runs them:
// every program through processReplacing and through the accumulating process of the VST 2.3
// interface, in blocks of 512 and in uneven blocks, against the output checksums the native
// build stores (msvcrt's rand reseeded before each instance, as the Windows runtime would be).
#include <gtest/gtest.h>

#include <string>

#include "OutputChecksums.h"
#include "OutputRender.h"
#include "Pe32Files.h"
#include "Runner.h"
#include "Vst32Host.h"

namespace {

class EffectLibrary : public ::testing::TestWithParam<const char*> {};

TEST_P(EffectLibrary, EveryProgramOnBothProcessCallsMatchesTheStoredChecksums) {
    const auto stored = output_render::ReadStoredChecksums(OUTPUT_CHECKSUMS_FILE);
    ASSERT_FALSE(stored.empty()) << "cannot read " << OUTPUT_CHECKSUMS_FILE;
    Vst32Library library(GetParam());
    AEffect* probe = library.Open();
    ASSERT_NE(probe, nullptr);
    const std::string name = TextOf32(probe, effGetEffectName);
    const int programs = probe->numPrograms;
    EXPECT_EQ(RealRecord(probe)->processDoubleReplacing, nullptr);  // the 2.3 interface
    EXPECT_TRUE(probe->flags & effFlagsCanReplacing);
    Close32(probe);
    ASSERT_GT(programs, 0);
    for (int program = 0; program < programs; ++program) {
        for (output_render::Blocks scheme : output_render::kBlockSchemes) {
            const auto found = stored.find(name + "|" + std::to_string(program) + "|" +
                                           output_render::Name(scheme));
            ASSERT_NE(found, stored.end()) << name << " program " << program;
            for (output_render::Road road : output_render::kRoads) {
                SCOPED_TRACE(output_render::Name(road));
                pe32::SeedRand(1);
                AEffect* e = library.Open();
                ASSERT_NE(e, nullptr);
                const std::string line = output_render::Line(
                    name, program, scheme, output_render::Render(e, program, scheme, road));
                Close32(e);
                EXPECT_EQ(line, found->second);
            }
        }
    }
}

// The 2.3 interface's process adds the effect's output to what the outputs hold.
TEST_P(EffectLibrary, TheAccumulatingProcessAddsToTheOutputs) {
    Vst32Library library(GetParam());
    constexpr int kFrames = 333;
    float inL[kFrames], inR[kFrames], replaced[2][kFrames], summed[2][kFrames];
    output_render::InputSignal signal;
    for (int i = 0; i < kFrames; ++i) signal.Next(inL[i], inR[i]);
    float* inputs[2] = {inL, inR};
    for (int road = 0; road < 2; ++road) {
        pe32::SeedRand(1);
        AEffect* e = library.Open();
        ASSERT_NE(e, nullptr);
        Dispatch32(e, effSetSampleRate, 0, 0, nullptr, output_render::kRate);
        Dispatch32(e, effSetBlockSize, 0, kFrames);
        Dispatch32(e, effMainsChanged, 0, 1);
        if (road == 0) {
            float* outputs[2] = {replaced[0], replaced[1]};
            e->processReplacing(e, inputs, outputs, kFrames);
        } else {
            for (int i = 0; i < kFrames; ++i) summed[0][i] = summed[1][i] = 0.5f;
            float* outputs[2] = {summed[0], summed[1]};
            e->process(e, inputs, outputs, kFrames);
        }
        Close32(e);
    }
    int differing = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kFrames; ++i) differing += summed[c][i] != 0.5f + replaced[c][i];
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(I686, EffectLibrary, ::testing::ValuesIn(kPe32EffectLibraries),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(name.find_last_of('/') + 1);
                             std::string id;
                             for (char c : name.substr(0, name.find('.')))
                                 if (std::isalnum(static_cast<unsigned char>(c))) id += c;
                             return id;
                         });

}  // namespace
