// Every available effect through CEffect natively (and so under the sanitizers): every program,
// odd block lengths and blocks longer than the size set, in-place buffers and parameter changes
// between sub-blocks; outputs stay finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Effect.h"
#include "SelectedEffect.h"

namespace {

// Answers 2400 to the version query and 0 to every other request, which is enough for CEffect to
// be constructed without a real host.
VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(AllEffects, ProgramsOddBlocksInPlaceAndAutomation) {
    uint32_t seed = 7;
    // A fixed-seed LCG: the top 24 bits over 2^24 give a value in [0, 1), so every run draws the
    // same samples and knob moves.
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (const EffectTable* table : AvailableEffects()) {
        SCOPED_TRACE(table->displayName);
        SelectEffect(*table);
        CEffect effect(Host);
        effect.setSampleRate(48000.0f);
        effect.setBlockSize(256);
        effect.resume();
        for (int program = 0; program < effect.getNumPrograms(); ++program) {
            effect.setProgram(program);
            // Lengths of 1 and 7 are odd, and 1000 exceeds the block size of 256 set above.
            for (int frames : {1, 7, 256, 1000}) {
                std::vector<float> left(frames), right(frames);
                for (int i = 0; i < frames; ++i) {
                    left[i] = unit() * 1.6f - 0.8f;
                    right[i] = unit() * 1.6f - 0.8f;
                }
                float* buffers[2] = {left.data(), right.data()};
                effect.processReplacing(buffers, buffers, frames);  // whole block, in place
                // Sub-blocks of 32 frames with a shorter last one: 1000 frames give 31 full
                // sub-blocks and one of 8.
                for (int at = 0; at < frames; at += 32) {
                    // The guard avoids a modulo by zero; the % keeps the index below the count
                    // should the float product round up to it.
                    if (effect.getNumParams() > 0)
                        effect.setParameter(static_cast<VstInt32>(unit() * effect.getNumParams()) %
                                                effect.getNumParams(),
                                            unit());
                    float* sub[2] = {buffers[0] + at, buffers[1] + at};
                    // in place
                    effect.processReplacing(sub, sub, frames - at < 32 ? frames - at : 32);
                }
                // The whole block, processed twice in place, must hold no NaN or infinity.
                for (int i = 0; i < frames; ++i) {
                    ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i]))
                        << "program " << program << ", block of " << frames << ", frame " << i;
                }
            }
        }
    }
}

}  // namespace
