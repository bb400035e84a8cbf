// The i686 effect libraries themselves, executed by the PE32 runner as a 32-bit host runs them:
// every program through processReplacing and through the accumulating process of the VST 2.3
// interface, in blocks of 512 and in uneven blocks, against the output checksums the native
// build stores (msvcrt's rand reseeded before each instance, as the Windows runtime would be).
#include <gtest/gtest.h>

#include <cstring>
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

// With the pack's "Install Path" set, the library loads the pack's 32-bit central from that
// folder when it attaches, its effect reports an editor, and the central is unloaded with the
// library; without it the effect runs without an editor.
TEST_P(EffectLibrary, LoadsItsPacksCentralFromTheInstallPath) {
    struct Case {
        const char* library;
        const char* productKey;
        const char* central;
    };
    static const Case kCases[] = {
        {"Tidemar Delay.dll", "Tidemar Audio Mirelle for Windows", "MRL.pkc"},
        {"Tidemar Remove Highs.dll", "Tidemar Audio Tonvale for Windows", "TNV.pkc"},
        {"Tidemar Stereoizer.dll", "Tidemar Audio Workhaven for Windows", "WKH.pkc"},
    };
    const std::string path = GetParam();
    const Case* c = nullptr;
    for (const Case& candidate : kCases)
        if (path.size() > std::strlen(candidate.library) &&
            path.compare(path.size() - std::strlen(candidate.library), std::string::npos,
                         candidate.library) == 0)
            c = &candidate;
    ASSERT_NE(c, nullptr) << path;
    const std::string key = std::string("Software\\Tidemar\\") + c->productKey;
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "not installed");
        if (installed)
            pe32::SetRegistryString(pe32::kCurrentUser, key, "Install Path",
                                    pe32::ToWindowsPath(PE32_CENTRALS_FOLDER));
        {
            Vst32Library library(path);
            EXPECT_EQ(pe32::Loaded(c->central) != 0, installed);
            AEffect* e = library.Open();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ((e->flags & effFlagsHasEditor) != 0, installed);
            Close32(e);
        }
        EXPECT_EQ(pe32::Loaded(c->central), 0u);
        pe32::DeleteRegistryKey(pe32::kCurrentUser, key);
    }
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
