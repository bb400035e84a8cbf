// Steady-state processing of every available effect allocates nothing, with separate buffers and
// in place, also between parameter changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "Effect.h"
#include "SelectedEffect.h"

namespace {

// Minimal host callback: answers the version query with 2400 and returns 0 for every other opcode.
VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(SteadyState, ProcessReplacingAllocatesNothing) {
    if (!alloc_counter::Supported())
        GTEST_SKIP() << "allocation counting unavailable in this build";
    // An empty list would let the loop below pass without testing anything, so it fails first.
    ASSERT_FALSE(AvailableEffects().empty());
    constexpr int kBlock = 512;
    std::vector<float> inL(kBlock), inR(kBlock), outL(kBlock), outR(kBlock);
    for (int i = 0; i < kBlock; ++i) {
        // Sines of different amplitude and frequency give the two channels distinct nonzero
        // signals.
        inL[i] = 0.5f * std::sin(0.01f * i);
        inR[i] = 0.3f * std::sin(0.023f * i);
    }
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    for (const EffectTable* table : AvailableEffects()) {
        SCOPED_TRACE(table->displayName);
        // Selection comes before construction, so each CEffect is built from the table just
        // selected.
        SelectEffect(*table);
        CEffect effect(Host);
        effect.setSampleRate(48000.0f);
        effect.setBlockSize(kBlock);
        effect.resume();
        // Eight warm-up blocks run before counting starts, so allocations on first use are not
        // counted.
        for (int warmUp = 0; warmUp < 8; ++warmUp) effect.processReplacing(inputs, outputs, kBlock);

        size_t allocations = 0;
        for (int block = 0; block < 50; ++block) {
            // A parameter change between blocks (its Update may size buffers: not counted).
            if (effect.getNumParams() > 0)
                effect.setParameter(block % effect.getNumParams(),
                                    static_cast<float>(block % 10) / 9.0f);
            // Only the two processing calls are counted, not the parameter change above.
            alloc_counter::Begin();
            effect.processReplacing(inputs, outputs, kBlock);
            // Outputs double as inputs, reprocessing the first call's result in place.
            effect.processReplacing(outputs, outputs, kBlock);  // in place
            allocations += alloc_counter::End();
        }
        // The count is summed over all 50 blocks, so a single allocation fails the effect named by
        // the trace.
        EXPECT_EQ(allocations, 0u);
    }
}

}  // namespace
