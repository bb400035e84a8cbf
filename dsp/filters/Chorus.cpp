/*
 * A chorus of one or more layers, each with delay lines and a CRandomLfo. Each LFO has two
 * channels offset by the phase-delay parameter; channel 0 draws a new rate each cycle and a new
 * depth a quarter-cycle in, and channel 1 copies those draws. Update maps the nine parameters to a
 * delay and depth in samples, an LFO rate, feedback and gains, then re-sets each active layer.
 * Start allocates the active layers' lines and Stop frees every layer's lines. Process ticks each
 * active layer's LFO once per frame, then sums the layers' Step outputs and the dry signal for
 * each connected channel.
 */
#include "Chorus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CriticalSection.h"
#include "RandomSource.h"
#include "SuiteMath.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

const float kDefaults[CChorus::kNumParams] = {0.415f, 0.455f, 0.585f, 0.48f, 0.925f,
                                              0.82f,  0.79f,  0.5f,   0.795f};
const char* const kNames[CChorus::kNumParams] = {"Layers",     "Delay",       "Feedback",
                                                 "LFO Rate",   "LFO Depth",   "Rate Rand",
                                                 "Depth Rand", "Phase Delay", "Mix"};
const char* const kLabels[CChorus::kNumParams] = {"", "ms", "", "hz", "ms", "", "", "degrees", ""};

// A random fraction 0, 0.001 .. 0.999.
double RandomFraction() {
    return (TDRandom() % 1000) / 1000.0;
}
}  // namespace

// ---- CRandomLfo

double CRandomLfo::RateDraw() const {
    // The draw only slows the LFO. With the default Rate Rand of 0.82 and a draw of 0.5, the
    // increment is 0.59 of the nominal one.
    return m_increment * (1.0 - m_rateSpread * RandomFraction());
}

double CRandomLfo::DepthDraw() const {
    // In the same way the depth only shrinks: spread 0 keeps it exact, and spread 1 can reduce it
    // to 0.001 of nominal.
    return m_depth * (1.0 - m_depthSpread * RandomFraction());
}

void CRandomLfo::Setup(int count, double depth, double depthSpread, double rate, double rateSpread,
                       double phase, double sampleRate, bool reset) {
    // At most two LFO channels exist.
    const int channels = std::min(count, 2);
    // Phases restart only on a requested reset that changes the channel count; otherwise the LFO
    // continues smoothly across parameter changes.
    const bool restart = reset && channels != m_count;
    m_count = channels;
    const double offset = phase * kTwoPi;
    const bool offsetChanged = offset != m_offset;
    m_offset = offset;
    // This converts Hz to radians per sample; 1 Hz at 44100 Hz is about 1.425e-4.
    m_increment = kTwoPi * rate / sampleRate;
    m_depth = depth;
    m_depthSpread = depthSpread;
    m_rateSpread = rateSpread;

    Channel& first = m_channels[0];
    if (restart) first.phase = 0.0;
    first.depth = DepthDraw();
    first.increment = RateDraw();
    first.waitingForDepth = true;

    Channel& second = m_channels[1];
    // Channel 1 is re-phased only when the offset changed, so it trails channel 0 by exactly the
    // phase delay.
    if (restart || offsetChanged) second.phase = first.phase - m_offset;
    second.depth = first.depth;
    second.increment = first.increment;
    // Channel 1 never draws its own depth. It copies channel 0's values when it wraps and a
    // quarter-cycle in.
    second.waitingForDepth = false;

    // This ticks once, so output already reflects the new settings.
    Tick();
}

void CRandomLfo::Tick() {
    for (int i = 0; i < m_count; ++i) {
        Channel& c = m_channels[i];
        if (c.phase >= kTwoPi) {
            // A new cycle: a new speed.
            c.phase -= kTwoPi;
            // Channel 1 takes whatever channel 0 drew most recently, so both channels share speed
            // and depth.
            c.increment = i == 0 ? RateDraw() : m_channels[0].increment;
            c.waitingForDepth = true;
        } else if (c.waitingForDepth && c.phase > kPi / 2.0) {
            // A quarter-cycle in: a new depth.
            c.waitingForDepth = false;
            c.depth = i == 0 ? DepthDraw() : m_channels[0].depth;
        }
        c.phase += c.increment;
        // The output swings by up to +-depth, which Update gives in samples.
        c.output = static_cast<float>(suite_math::Cos(c.phase) * c.depth);
    }
}

void CRandomLfo::Reset() {
    // Channel 0 goes back to phase 0 and channel 1 to -offset.
    for (int i = 0; i < 2; ++i) m_channels[i].phase = -i * m_offset;
}

// ---- CChorusLayer

void CChorusLayer::Setup(double baseDelay, double depth, double depthSpread, double rate,
                         double rateSpread, double phase, int sampleRate, float gain,
                         float feedback, bool started) {
    m_lineCount = 2;
    // Passing false means a parameter change never restarts the LFO phases.
    m_lfo.Setup(2, depth, depthSpread, rate, rateSpread, phase, sampleRate, false);
    const unsigned size = CDelayLine::ClampSize(sampleRate);  // one second
    for (CDelayLine& line : m_lines) line.Resize(size);
    // Lines are allocated here only if the chorus is already started; otherwise Start allocates
    // them later.
    if (started) Start();
    m_baseDelay = baseDelay;
    m_gain = gain;
    m_feedback = feedback;
}

void CChorusLayer::Start() {
    for (int i = 0; i < m_lineCount; ++i) m_lines[i].Allocate();
}

void CChorusLayer::Stop() {
    for (CDelayLine& line : m_lines) line.Free();
}

void CChorusLayer::Reset() {
    for (CDelayLine& line : m_lines) line.Clear();
    m_lfo.Reset();
}

// ---- CChorus

CChorus::CChorus() : m_layerCount(0), m_mix(0.0f), m_dry(1.0f), m_started(false) {
    InitParameters(kDefaults, kNumParams);
    Update();
}

void CChorus::GetName(char* text) {
    CopyText(text, "Chorus", 30);
}

void CChorus::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CChorus::GetParameterLabel(int index, char* text) {
    CopyText(text, index >= 0 && index < kNumParams ? kLabels[index] : "", 19);
}

void CChorus::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kLayers:
            // The default 0.415 gives 1.658, which truncates to 1, so 2 layers; 1.0 gives 4.
            std::snprintf(text, 32, "%d", static_cast<int>(v * 0.999f * 4.0f) + 1);
            break;
        case kDelay: {
            char full[32];
            std::snprintf(full, sizeof full, "%.2f", v * 100.0f);
            CopyText(text, full, 4);  // 45.50 shows as 45.5
            break;
        }
        case kFeedback:
            // This shows -100 to 100, while Update applies (v - 0.5) * 1.99, which is +-0.995.
            std::snprintf(text, 32, "%.1f", (v - 0.5f) * 200.0f);
            break;
        case kLfoRate:
            // 0.01 to 10 Hz; the default 0.48 shows 0.28.
            std::snprintf(text, 32, "%.2f", std::pow(10.0f, 3.0f * v) / 100.0f);
            break;
        case kLfoDepth:
            // In milliseconds; Update's p * sampleRate / 100 samples is the same time.
            std::snprintf(text, 32, "%.2f", v * 10.0f);
            break;
        case kRateRand:
        case kDepthRand:
            std::snprintf(text, 32, "%.2f", v * 100.0f);
            break;
        case kPhaseDelay:
            std::snprintf(text, 32, "%.1f", v * 360.0f);
            break;
        case kMix:
            std::snprintf(text, 32, "%d", static_cast<int>((v - 0.5f) * 200.0f));
            break;
        default:
            break;
    }
}

void CChorus::Update() {
    TScopedLock<CFilter> lock(*this);
    float p[kNumParams];
    for (int i = 0; i < kNumParams; ++i) p[i] = m_program.GetValue(i);
    // 1 to 4 layers; values outside 0..1 are held to that range.
    const float layers = 1.0f + p[kLayers] * 0.999f * 4.0f;
    m_layerCount = 1;
    if (layers >= kMaxLayers)
        m_layerCount = kMaxLayers;
    else if (layers >= 2.0f)
        m_layerCount = static_cast<int>(layers);
    const double rate = std::pow(10.0, 3.0 * p[kLfoRate]) / 100.0;
    // At 44100 Hz the default 0.925 gives about 407.9 samples, or 9.25 ms.
    const double depth = p[kLfoDepth] * static_cast<double>(m_sampleRate) / 100.0;
    // The base delay is at least the LFO's swing; the default 0.455 gives about 2006.6 samples at
    // 44100 Hz.
    const double baseDelay = std::max(p[kDelay] * static_cast<double>(m_sampleRate) / 10.0, depth);
    // Feedback stays within +-0.995, below 1 in magnitude; the default 0.585 gives 0.169.
    const float feedback = (p[kFeedback] - 0.5f) * 1.99f;
    m_mix = p[kMix];
    m_dry = 1.0f - m_mix;
    // Dividing by the square root of the layer count keeps the summed wet power level: 2 layers at
    // mix 0.795 give 0.562 each.
    const float gain = m_mix / std::sqrt(static_cast<float>(m_layerCount));
    for (int i = 0; i < m_layerCount; ++i) {
        // Only active layers are re-set; layers beyond m_layerCount keep their earlier settings.
        m_layers[i].Setup(baseDelay, depth, p[kDepthRand], rate, p[kRateRand], p[kPhaseDelay],
                          m_sampleRate, gain, feedback, m_started);
    }
}

void CChorus::Start() {
    TScopedLock<CFilter> lock(*this);
    m_started = true;
    // Layers added later by Update are allocated through m_started in their Setup.
    for (int i = 0; i < m_layerCount; ++i) m_layers[i].Start();
}

void CChorus::Stop() {
    TScopedLock<CFilter> lock(*this);
    m_started = false;
    for (CChorusLayer& layer : m_layers) layer.Stop();
}

bool CChorus::Reset() {
    for (CChorusLayer& layer : m_layers) layer.Reset();
    return true;
}

bool CChorus::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    // The accumulate flag becomes a template argument, so the per-sample loop has no branch on it.
    if (accumulate)
        Run<true>(inputs, outputs, frames);
    else
        Run<false>(inputs, outputs, frames);
    return true;
}

template <bool Accumulate>
void CChorus::Run(float** inputs, float** outputs, int frames) {
    int channels[2];
    int channelCount = 0;
    for (int j = 0; j < 2; ++j) {
        // This lists only the channels with both buffers present.
        if (inputs[j] && outputs[j]) channels[channelCount++] = j;
    }
    const int layerCount = m_layerCount;
    const float dry = m_dry;
    for (int i = 0; i < frames; ++i) {
        // Every layer's LFO advances once per frame, before any channel, so both channels of a
        // frame read the same LFO step.
        for (int l = 0; l < layerCount; ++l) m_layers[l].Tick();
        for (int c = 0; c < channelCount; ++c) {
            const int j = channels[c];
            const float x = inputs[j][i];
            float y = 0.0f;
            for (int l = 0; l < layerCount; ++l) y += m_layers[l].Step(j, x);
            // The dry path is added once, after all layers, at 1 - mix.
            y += x * dry;
            outputs[j][i] = Accumulate ? outputs[j][i] + y : y;
        }
    }
}
