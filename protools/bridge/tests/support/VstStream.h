// The VST side of the render comparisons: an open effect record gets a preset's values as a host
// sets them through Pro Tools controls, then the host's start of a stream (sample rate, block
// size, resume) and replacing renders of the blocks. One input channel is given as both inputs
// and one output buffer as both outputs. `seed` restarts the C runtime's random numbers the effect
// draws, before the rate reaches it, as the Pro Tools side does. The caller closes the effect.
#pragma once

#include <vector>

#include "ControlValueMapping.h"
#include "EffectTable.h"
#include "VstInterface.h"

namespace pthost {

using Channels = std::vector<std::vector<float>>;

// A parameter value as it comes back from a Pro Tools control.
inline float ThroughControl(float value) {
    return ControlValueToParameter(ParameterToControlValue(value));
}

template <typename Seed>
Channels RenderStream(AEffect* e, const PresetRow& preset, const Channels& inputs, float rate,
                      int blockSize, const std::vector<int>& blocks, Seed seed) {
    for (int k = 0; k < preset.valueCount; ++k)
        e->setParameter(e, k, ThroughControl(preset.values[k]));
    seed();
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, rate);
    e->dispatcher(e, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    const bool mono = inputs.size() == 1;
    Channels outputs(inputs.size(), std::vector<float>(inputs[0].size(), 0.0f));
    size_t at = 0;
    for (int block : blocks) {
        float* in[2] = {const_cast<float*>(inputs[0].data()) + at,
                        const_cast<float*>(inputs[mono ? 0 : 1].data()) + at};
        float* out[2] = {outputs[0].data() + at, outputs[mono ? 0 : 1].data() + at};
        e->processReplacing(e, in, out, block);
        at += size_t(block);
    }
    return outputs;
}

}  // namespace pthost
