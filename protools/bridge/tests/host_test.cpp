// The four packs' groups driven as Pro Tools drives a library, only through the routine table:
// types marked available and listed, an AudioSuite process per type and preset, controls set,
// connection records rendered in uneven blocks (stereo for every preset; mono for every preset of
// the effects that take a mono track to both channels, for the first preset of the others),
// processes deleted. Each render is compared with the same effect
// and preset driven in the VST effect object's call order on a definition of the catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CPlugInView.h"
#include "Catalogue.h"
#include "ControlValueMapping.h"
#include "EffectBuilder.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "HostServices.h"
#include "NoUIGroup.h"
#include "PackDescriptor.h"
#include "PlugInEntry.h"
#include "ProcessGroupInterface.h"
#include "RandomSource.h"
#include "RoutineTable.h"
#include "support/ProToolsHost.h"
// Last: it brings in the system headers, whose macros rename members of the headers above.
#include "FilterWrap.h"

namespace {

constexpr float kRate = 48000.0f;  // a rate other than the effect's start-up 44100
const std::vector<int> kBlocks = {512, 389, 97, 500};

// The random source of the tests: a fixed sequence, restarted at the same point of both renders.
uint32_t gRandomState = 1;
int FixedRandom() {
    gRandomState = gRandomState * 1103515245u + 12345u;
    return int((gRandomState >> 16) & 0x7FFF);
}
void RestartRandom() {
    gRandomState = 1;
}

int32_t PT_STDCALL LinkedRoutines(uint32_t selector, pthost::RoutineProc* routine) {
    return _PI_GetRoutineDescriptor(selector, reinterpret_cast<RoutineProc*>(routine));
}

// The values a parameter takes when the host sets it through a control: the value mapping runs
// both ways in single precision.
float ThroughControl(float value) {
    return ControlValueToParameter(ParameterToControlValue(value));
}

// How the reference feeds the chain: two channels; one channel (the second pointers null); or one
// buffer as both inputs and one as both outputs (a mono track through an effect that takes it to
// stereo).
enum class Feed { Stereo, Mono, MonoToStereo };

// The reference: the effect's definition of the catalogue in the VST effect object's call order
// (construction: program 0, block size 1024, rate 44100, reset; the host: parameters, rate, block
// size, resume; then replacing renders of the same blocks).
std::vector<std::vector<float>> ReferenceRender(const EffectTable& table, const PresetRow& preset,
                                                const std::vector<std::vector<float>>& inputs,
                                                Feed feed) {
    CFilterWrap chain;
    BuildEffect(chain, table, table.proToolsMonoToStereo);
    chain.SetProgram(0);
    chain.SetBlockSize(1024);
    chain.SetSampleRate(44100);
    chain.Reset();
    for (int k = 0; k < preset.valueCount; ++k)
        chain.SetParameter(k, ThroughControl(preset.values[k]));
    RestartRandom();
    chain.SetSampleRate(int(kRate));
    chain.SetBlockSize(512);
    chain.Reset();

    const size_t frames = inputs[0].size();
    const bool mono = feed != Feed::Stereo;
    std::vector<std::vector<float>> outputs(mono ? 1 : 2, std::vector<float>(frames, 0.0f));
    size_t at = 0;
    for (int block : kBlocks) {
        float* in[2] = {const_cast<float*>(inputs[0].data()) + at,
                        const_cast<float*>(inputs[mono ? 0 : 1].data()) + at};
        float* out[2] = {outputs[0].data() + at, outputs[mono ? 0 : 1].data() + at};
        if (feed == Feed::Mono) in[1] = out[1] = nullptr;
        chain.Process(in, out, block, false);
        at += size_t(block);
    }
    return outputs;
}

class ProToolsHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostServices();
        ResetFakeDsi();
        SetOpenedByHost(true);
        SetPlugInViewsDisabled(true);
        previousRandom_ = SetRandomSource(&FixedRandom);
    }
    void TearDown() override {
        gProcessGroup = nullptr;
        SetRandomSource(previousRandom_);
        SetOpenedByHost(false);
        SetPlugInViewsDisabled(false);
    }

    CFakeHostEngine engine_;
    CFakeHostToolbox toolbox_;
    RandomSourceFn previousRandom_ = nullptr;
};

TEST_F(ProToolsHostTest, EveryTypeOfEveryPackRendersAsTheVstEffectObjectDoes) {
    const pthost::CRoutines library(&LinkedRoutines);
    pthost::CRecords records;
    int frames = 0;
    for (int block : kBlocks) frames += block;
    const std::vector<std::vector<float>> stereo = {pthost::TestSignal(0, frames),
                                                    pthost::TestSignal(1, frames)};
    const std::vector<std::vector<float>> mono = {stereo[0]};

    int typesSeen = 0;
    for (Pack pack : {Pack::Mirelle, Pack::Tonvale, Pack::Purlane, Pack::Workhaven}) {
        CNoUIGroup group(GetPackDescriptor(pack));
        ASSERT_EQ(group.Initialize(), 0);
        gProcessGroup = &group;
        ASSERT_EQ(library.MarkProcessTypesAvailable(1), 0);
        const int16_t types = library.CountTypes();
        ASSERT_EQ(size_t(types), CountPackEffects(GetPackDescriptor(pack)));

        for (int32_t number = 1; number <= types; ++number) {
            uint32_t maker = 0, plugIn = 0;
            const uint32_t key = library.TypeID(number, &maker, &plugIn);
            EXPECT_EQ(maker, FourCharCode("TdFx"));
            EXPECT_EQ(plugIn, 0xABCDEF00u);
            const EffectTable* table = FindEffectById(int32_t(key));
            ASSERT_NE(table, nullptr) << key;
            ASSERT_EQ(table->pack, pack);
            ++typesSeen;

            for (int p = 0; p < table->presets.count; ++p) {
                const PresetRow& preset = table->presets[p];
                SCOPED_TRACE(std::string(table->displayName) + ", preset " + preset.name);
                for (bool isMono : {false, true}) {
                    if (isMono && !table->proToolsMonoToStereo && p > 0)
                        continue;  // one mono render is enough
                    int32_t inst = 0;
                    ASSERT_EQ(library.CreateProcess(key, &inst), 0);
                    ASSERT_EQ(library.CountControls(key, inst), table->knobs.count + 1);
                    for (int k = 0; k < preset.valueCount; ++k) {
                        const int32_t value = ParameterToControlValue(preset.values[k]);
                        ASSERT_EQ(library.SetControlValue(key, inst, k + 2, value), 0);
                        int32_t back = 0;
                        library.GetControlValue(key, inst, k + 2, &back);
                        EXPECT_EQ(back, value);
                    }
                    RestartRandom();
                    const auto rendered = pthost::RenderThroughRecords(
                        library, records, key, inst, isMono ? mono : stereo, kBlocks, kRate);
                    ASSERT_EQ(library.DeleteProcess(key, inst), 0);

                    if (!isMono) {
                        const auto expected = ReferenceRender(*table, preset, stereo, Feed::Stereo);
                        for (int c = 0; c < 2; ++c)
                            EXPECT_EQ(
                                pthost::FirstDifference(rendered[size_t(c)], expected[size_t(c)]),
                                -1)
                                << "channel " << c;
                    } else if (table->proToolsMonoToStereo) {
                        // The one buffer takes both of the effect's outputs: exactly the chain fed
                        // one buffer twice, and so the sum of the stereo render's two channels,
                        // up to the order in which the branches add.
                        const auto expected =
                            ReferenceRender(*table, preset, mono, Feed::MonoToStereo);
                        EXPECT_EQ(pthost::FirstDifference(rendered[0], expected[0]), -1);
                        const auto pair =
                            ReferenceRender(*table, preset, {mono[0], mono[0]}, Feed::Stereo);
                        for (size_t i = 0; i < rendered[0].size(); ++i) {
                            const float sum = pair[0][i] + pair[1][i];
                            ASSERT_NEAR(rendered[0][i], sum, 1e-6f * (1.0f + std::fabs(sum))) << i;
                        }
                    } else {
                        const auto expected = ReferenceRender(*table, preset, mono, Feed::Mono);
                        EXPECT_EQ(pthost::FirstDifference(rendered[0], expected[0]), -1);
                    }
                }
            }
        }
        gProcessGroup = nullptr;
    }
    EXPECT_EQ(typesSeen, 33);
}

}  // namespace
