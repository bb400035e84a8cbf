/*
 * Update turns Feedback, Damping and Mix into tap coefficients, turns each delay value into
 * samples through the virtual DelaySamples, and sets up both taps. Run adds both taps' Step and
 * the dry input for each channel. CDJEcho overrides the delay mapping and its text, and re-runs
 * Update before a block whenever the host tempo has changed. m_started lets Update give memory to
 * a tap enabled while running.
 */
#include "Echo.h"

#include <cstdio>

#include "CriticalSection.h"

namespace {
const float kDefaults[CEcho::kNumParams] = {0.1f, 0.0f, 0.4f, 0.5f, 0.5f};
const char* const kNames[CEcho::kNumParams] = {"Delay A", "Delay B", "Feedback", "Damping", "Mix"};
}  // namespace

// ---- CEchoTap

void CEchoTap::Setup(float delay, float damping, float mix, float feedback, bool started) {
    // The negated test also disables the tap for a NaN delay.
    if (!(static_cast<double>(delay) > 0.0001)) {
        m_enabled = false;
        return;
    }
    // AllocateLines loops over m_lineCount, so Start before the first enable allocates nothing.
    m_lineCount = 2;
    m_damp = damping;
    m_undamp = 1.0f - damping;
    m_mix = mix;
    m_feedback = feedback;
    const unsigned size = CDelayLine::ClampSize(static_cast<double>(delay) + 1.0);
    for (CDelayLine& line : m_lines) line.Resize(size);
    if (started && !m_lines[0].HasBuffer()) AllocateLines();
    m_enabled = true;
}

void CEchoTap::AllocateLines() {
    for (int i = 0; i < m_lineCount; ++i) {
        m_lines[i].Allocate();
        // Filter memory restarts with each fresh allocation.
        m_memory[i] = 0.0f;
    }
}

void CEchoTap::Start() {
    AllocateLines();
}

void CEchoTap::Stop() {
    for (CDelayLine& line : m_lines) line.Free();
}

void CEchoTap::Reset() {
    for (int i = 0; i < 2; ++i) {
        m_lines[i].Clear();
        m_memory[i] = 0.0f;
    }
}

// ---- CEcho

CEcho::CEcho() : m_mix(0.0f), m_dry(1.0f), m_started(false) {
    InitParameters(kDefaults, kNumParams);
    Update();
}

void CEcho::GetName(char* text) {
    CopyText(text, "Echo", 30);
}

void CEcho::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CEcho::GetParameterLabel(int index, char* text) {
    if (index == kDelayA || index == kDelayB)
        DelayLabel(text);
    else
        CopyText(text, "", 19);
}

void CEcho::DelayLabel(char* text) const {
    CopyText(text, "ms", 19);
}

void CEcho::DelayDisplay(float v, char* text) const {
    if (v == 0.0f)
        CopyText(text, "Off", 19);
    else
        std::snprintf(text, 32, "%d", static_cast<int>(v * 1000.0f));
}

void CEcho::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kDelayA:
        case kDelayB:
            DelayDisplay(v, text);
            break;
        case kFeedback:
            std::snprintf(text, 32, "%.1f", (v - 0.5f) * 200.0f);
            break;
        case kDamping:
            std::snprintf(text, 32, "%.1f", v * 100.0f);
            break;
        case kMix:
            std::snprintf(text, 32, "%d", static_cast<int>((v - 0.5f) * 200.0f));
            break;
        default:
            break;
    }
}

void CEcho::Update() {
    // For example, 0.5 gives no feedback, while 0 and 1 give -0.995 and +0.995, always below 1 in
    // magnitude.
    const float feedback = (m_program.GetValue(kFeedback) - 0.5f) * 1.99f;
    // For example, 0 gives a damp of 1 (no low-pass), 0.5 gives 0.505² ≈ 0.255 and 1 gives 0.0001.
    const float undamped = 1.0f - m_program.GetValue(kDamping) * 0.99f;
    const float damping = undamped * undamped;
    m_mix = m_program.GetValue(kMix);
    m_dry = 1.0f - m_mix;
    TScopedLock<CFilter> lock(*this);
    m_taps[0].Setup(DelaySamples(m_program.GetValue(kDelayA)), damping, m_mix, feedback, m_started);
    m_taps[1].Setup(DelaySamples(m_program.GetValue(kDelayB)), damping, m_mix, feedback, m_started);
}

void CEcho::Start() {
    TScopedLock<CFilter> lock(*this);
    m_started = true;
    for (CEchoTap& tap : m_taps) tap.Start();
}

void CEcho::Stop() {
    TScopedLock<CFilter> lock(*this);
    m_started = false;
    for (CEchoTap& tap : m_taps) tap.Stop();
}

bool CEcho::Reset() {
    for (CEchoTap& tap : m_taps) tap.Reset();
    return true;
}

bool CEcho::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    // An output is skipped when its input is missing.
    float* out0 = inputs[0] ? outputs[0] : nullptr;
    float* out1 = inputs[1] ? outputs[1] : nullptr;
    if (accumulate)
        Run<true>(inputs[0], inputs[1], out0, out1, frames);
    else
        Run<false>(inputs[0], inputs[1], out0, out1, frames);
    return true;
}

// Frame by frame, channel 0 then 1: within a frame channel 0's push into line 1 comes before
// channel 1 reads line 1, so the right channel's echo path is one sample shorter than the left's.
template <bool Accumulate>
void CEcho::Run(const float* in0, const float* in1, float* out0, float* out1, int frames) {
    CEchoTap& a = m_taps[0];
    CEchoTap& b = m_taps[1];
    const float dry = m_dry;
    for (int i = 0; i < frames; ++i) {
        if (out0) {
            const float x = in0[i];
            const float y = a.Step(0, x) + b.Step(0, x) + x * dry;
            out0[i] = Accumulate ? out0[i] + y : y;
        }
        if (out1) {
            const float x = in1[i];
            const float y = a.Step(1, x) + b.Step(1, x) + x * dry;
            out1[i] = Accumulate ? out1[i] + y : y;
        }
    }
}

// ---- CDJEcho

CDJEcho::CDJEcho() : m_tempoUsed(0.0) {
    Update();
}

void CDJEcho::GetName(char* text) {
    CopyText(text, "DJEcho", 30);
}

// The value is v * 4 beats: 0.25 at 120 bpm and 44100 Hz gives 60 * 0.25 * 44100 * 4 / 120 = 22050
// samples. With no tempo the range is 0 to 2 s.
float CDJEcho::DelaySamples(float v) const {
    if (m_tempoUsed != 0.0)
        return static_cast<float>(60.0f * v * m_fSampleRate * 4.0f / m_tempoUsed);
    return v * m_fSampleRate * 2.0f;
}

void CDJEcho::DelayLabel(char* text) const {
    CopyText(text, CurrentTempo() != 0.0 ? "beats" : "ms", 19);
}

void CDJEcho::DelayDisplay(float v, char* text) const {
    if (v == 0.0f)
        CopyText(text, "Off", 19);
    else if (CurrentTempo() != 0.0)
        std::snprintf(text, 32, "%1.1f", v * 4.0f + 0.05f);
    else
        std::snprintf(text, 32, "%d", static_cast<int>(v * 2000.0f));
}

void CDJEcho::Update() {
    // The tempo is stored before the base Update so that DelaySamples uses it.
    m_tempoUsed = CurrentTempo();
    CEcho::Update();
}

void CDJEcho::Start() {
    m_tempoUsed = CurrentTempo();
    CEcho::Start();
}

bool CDJEcho::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    // Update resizes the tap lines to the new tempo before this block runs.
    if (CurrentTempo() != m_tempoUsed) Update();
    return CEcho::Process(inputs, outputs, frames, accumulate);
}
