/*
 * Maps the four normalised parameters onto one cookbook biquad design and runs it over up to two
 * channels. Update converts the parameters, holds the frequency below Nyquist and lets MakeSection
 * choose pass-through, float or double coefficients. Process runs a block in the precision stored
 * in m_section. Update and Process both take the filter lock. Each channel's memory is kept in
 * double between blocks, and Reset zeroes it.
 */
#include "BiQuadFilter.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "FloatUtil.h"

namespace {
const float kDefaults[CBiQuadFilter::kNumParams] = {0.0f, 0.6f, 0.5f, 0.5f};
const char* const kNames[CBiQuadFilter::kNumParams] = {"Filter", "Frequency", "Q", "Gain"};
const char* const kLabels[CBiQuadFilter::kNumParams] = {"", "Hz", "", "dB"};
const char* const kTypeNames[8] = {"Low Pass", "High Pass", "Band Pass", "Notch",
                                   "All Pass", "EQ",        "Low Shelf", "High Shelf"};

// The type bin of parameter 0; the factor 0.999 keeps 1.0 inside the last bin.
int TypeOf(float v) {
    // For example, 0.5 gives 3.996, which truncates to 3 (notch), and the default 0.0 gives low
    // pass.
    return static_cast<int>(v * 8.0f * 0.999f);
}
}  // namespace

CBiQuadFilter::CBiQuadFilter() : m_section(), m_memory() {
    InitParameters(kDefaults, kNumParams);
    Update();
}

void CBiQuadFilter::GetName(char* text) {
    CopyText(text, "BiQuad Filter", 31);
}

int32_t CBiQuadFilter::GetID() {
    return FourCC("TDbq");
}

void CBiQuadFilter::GetParameterLabel(int index, char* text) {
    CopyText(text, index >= 0 && index < kNumParams ? kLabels[index] : "", 19);
}

void CBiQuadFilter::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CBiQuadFilter::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kFilter: {
            const int type = TypeOf(v);
            CopyText(text, type >= 0 && type < 8 ? kTypeNames[type] : "???", 19);
            break;
        }
        case kFrequency:
            // The display spans 10 to 24000 Hz; the applied frequency stops at 23940.151 Hz.
            std::snprintf(text, 32, "%d",
                          static_cast<int>(std::pow(10.0f, 1.0f + v * std::log10(2400.0f))));
            break;
        case kQ:
            // v = 0.7 gives Q 4, the default 0.5 gives 1, and the range runs from 4 / 2^7 = 0.031
            // at 0 to 32 at 1.
            std::snprintf(text, 32, "%.2f", 4.0f / std::pow(2.0f, (0.7f - v) * 10.0f));
            break;
        case kGain:
            // 0.5 is 0 dB, and 0..1 spans -40 to +40 dB.
            std::snprintf(text, 32, "%.1f", v * 80.0f - 40.0f);
            break;
        default:
            break;
    }
}

void CBiQuadFilter::Update() {
    // Process takes the same lock, so a block never runs while m_section is being replaced.
    TScopedLock<CFilter> lock(*this);
    const float gainDb = m_program.GetValue(kGain) * 80.0f - 40.0f;
    // The default 0.6 applies about 1065.3 Hz, against the 1066 shown.
    float f = std::pow(10.0f, m_program.GetValue(kFrequency) * std::log10(2394.0151f) + 1.0f);
    const int type = TypeOf(m_program.GetValue(kFilter));
    const float q = 4.0f / std::pow(2.0f, (0.7f - m_program.GetValue(kQ)) * 10.0f);

    // This keeps w0 = 2 pi f / fs just under pi. At 44100 Hz the limit is 21940.3 Hz, so settings
    // above about 0.96 all give that frequency.
    const double nyquistLimit = static_cast<double>(m_fSampleRate) / 2.01;
    if (f > nyquistLimit) f = static_cast<float>(nyquistLimit);

    // The precision is chosen once per design here; Process only reads m_section.usePrecise.
    m_section = MakeSection(CookbookDesign(type, f, q, gainDb, m_fSampleRate));
}

bool CBiQuadFilter::Reset() {
    // Only the histories are cleared; the coefficients stay as Update left them.
    m_memory[0] = BiQuadMemory();
    m_memory[1] = BiQuadMemory();
    return true;
}

bool CBiQuadFilter::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    // A channel runs only when both its input and output pointers are non-null.
    const bool left = inputs[0] && outputs[0];
    const bool right = inputs[1] && outputs[1];
    // Both channels in one pass, unless channel 0's output is channel 1's input (channel 1 then
    // reads what channel 0 wrote).
    if (left && right && outputs[0] != inputs[1]) {
        Run<2>(inputs, outputs, frames, accumulate, m_memory);
        return true;
    }
    for (int c = 0; c < 2; ++c) {
        if (!inputs[c] || !outputs[c]) continue;
        // Offsetting the pointer arrays gives Run<1> arrays that start at channel c. Channel 0
        // therefore finishes the whole block before channel 1 reads its input, which is how the
        // shared buffer case is handled.
        Run<1>(inputs + c, outputs + c, frames, accumulate, m_memory + c);
    }
    return true;
}

template <int kChannels>
void CBiQuadFilter::Run(const float* const* in, float* const* out, int frames, bool accumulate,
                        BiQuadMemory* memory) const {
    // WithSampleType turns the two runtime flags into template arguments: the sample is 0.0 or
    // 0.0f, and accumulating is a std::integral_constant whose ::value is a compile-time bool.
    WithSampleType(m_section.usePrecise, accumulate, [&](auto sample, auto accumulating) {
        Run<decltype(sample), kChannels, decltype(accumulating)::value>(in, out, frames, memory);
    });
}

namespace {
// One sample through the section; non-finite inputs are read as 0.
template <class T>
inline float Step(const TBiQuadCoefficients<T>& k, TBiQuadState<T>& s, float x) {
    // The zeroed value is also what BiQuadSectionStep stores as the last input, so a NaN never
    // reaches the memory.
    if (IsNonFinite(x)) x = 0.0f;
    return static_cast<float>(BiQuadSectionStep<T>(k, s, x));
}

template <bool kAccumulate>
inline void Store(float* out, float y) {
    if (kAccumulate) {
        *out += y;
    } else {
        *out = y;
    }
}
}  // namespace

// The memory lives in locals for the block; two channels run in one loop, since their
// recursions are independent.
template <class T, int kChannels, bool kAccumulate>
void CBiQuadFilter::Run(const float* const* in, float* const* out, int frames,
                        BiQuadMemory* memory) const {
    // A local copy of the coefficients for the block, in the chosen precision.
    const TBiQuadCoefficients<T> k = m_section.Coefficients<T>();
    if constexpr (kChannels == 2) {
        TBiQuadState<T> left = LoadMemory<T>(memory[0]), right = LoadMemory<T>(memory[1]);
        const float* inLeft = in[0];
        const float* inRight = in[1];
        float* outLeft = out[0];
        float* outRight = out[1];
        for (int i = 0; i < frames; ++i) {
            const float l = Step(k, left, inLeft[i]);
            const float r = Step(k, right, inRight[i]);
            Store<kAccumulate>(outLeft + i, l);
            Store<kAccumulate>(outRight + i, r);
        }
        // Float states widen to double exactly, so the next block may run in either precision.
        memory[0] = StoreMemory(left);
        memory[1] = StoreMemory(right);
    } else {
        TBiQuadState<T> state = LoadMemory<T>(memory[0]);
        const float* src = in[0];
        float* dst = out[0];
        for (int i = 0; i < frames; ++i) Store<kAccumulate>(dst + i, Step(k, state, src[i]));
        memory[0] = StoreMemory(state);
    }
}
