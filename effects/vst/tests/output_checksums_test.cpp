// Every effect's output bits, pinned: each program of each available effect rendered through
// CEffect (two block schemes, the tail after the input), compared with the stored checksums.
// With TIDEMAR_PRINT_CHECKSUMS set in the environment, the lines computed are printed as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Effect.h"
#include "OutputChecksums.h"
#include "OutputRender.h"
#include "RandomSource.h"
#include "SelectedEffect.h"

namespace {

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

TEST(OutputChecksums, EveryProgramOfEveryEffect) {
    const auto stored = output_render::ReadStoredChecksums(OUTPUT_CHECKSUMS_FILE);
    EXPECT_FALSE(stored.empty()) << "cannot read " << OUTPUT_CHECKSUMS_FILE;
    const bool print = std::getenv("TIDEMAR_PRINT_CHECKSUMS") != nullptr;
    const RandomSourceFn previous = SetRandomSource(&output_render::WindowsRand::Next);
    for (const EffectTable* table : AvailableEffects()) {
        SelectEffect(*table);
        for (int program = 0; program < table->presets.count; ++program) {
            for (output_render::Blocks scheme : output_render::kBlockSchemes) {
                output_render::WindowsRand::Seed();
                CEffect effect(Host);
                const std::string line = output_render::Line(
                    table->displayName, program, scheme,
                    output_render::Render(effect.getAeffect(), program, scheme));
                if (print) std::printf("%s\n", line.c_str());
                const auto found = stored.find(output_render::KeyOf(line));
                if (found == stored.end())
                    ADD_FAILURE() << "no stored checksums for " << line;
                else
                    EXPECT_EQ(line, found->second);
            }
        }
    }
    SetRandomSource(previous);
}

}  // namespace
