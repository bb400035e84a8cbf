// CChorus: a chorus and flanger of one to four layers. Each layer is a modulated delay per
// channel: a cosine LFO moves the read point of a one-second delay line around a base delay, the
// delayed sample is fed back into the line, and the layers are summed with the dry signal. Every
// LFO re-draws its speed at the start of each cycle and its depth a quarter-cycle later from a
// random spread, so the layers drift apart and never repeat exactly.
#pragma once

#include "DelayLine.h"
#include "Filter.h"
#include "FloatUtil.h"

// A cosine LFO for up to two channels whose rate and depth are re-drawn once per cycle.
class CRandomLfo {
public:
    // depth in samples, rate in Hz, phase in cycles (channel 1 runs that far behind channel 0).
    // Draws a new depth and rate for channel 0, keeps the running phases (channel 1 is moved only
    // when the phase offset changed), then ticks once. With reset set and a channel count other
    // than the last one, the phases restart instead: 0 for channel 0, -offset for channel 1.
    void Setup(int count, double depth, double depthSpread, double rate, double rateSpread,
               double phase, double sampleRate, bool reset);
    void Tick();
    // Channel i restarts at phase -i * offset.
    void Reset();
    float Output(int channel) const { return m_channels[channel].output; }

private:
    double RateDraw() const;
    double DepthDraw() const;

    struct Channel {
        double phase = 0.0;      // radians
        double increment = 0.0;  // radians per sample
        double depth = 0.0;      // samples
        bool waitingForDepth = false;
        float output = 0.0f;
    };

    double m_depth = 0.0;
    double m_depthSpread = 0.0;
    double m_increment = 0.0;  // radians per sample at the set rate
    double m_rateSpread = 0.0;
    double m_offset = 0.0;  // radians
    int m_count = 0;
    Channel m_channels[2];
};

// One modulated delay per channel.
class CChorusLayer {
public:
    // Sizes both lines to one second; when the owner is started, lines without memory get it
    // here, so a layer activated while running is heard at once.
    void Setup(double baseDelay, double depth, double depthSpread, double rate, double rateSpread,
               double phase, int sampleRate, float gain, float feedback, bool started);
    void Start();
    void Stop();
    void Reset();
    void Tick() { m_lfo.Tick(); }
    bool HasMemory() const { return m_lines[0].HasBuffer() && m_lines[1].HasBuffer(); }

    // Reads before pushing: the delay is d - 1 samples (at least 1).
    float Step(int channel, float x) {
        const float d = static_cast<float>(m_baseDelay + m_lfo.Output(channel));
        const float y = m_lines[channel].ReadFractional(d);
        // Whatever reaches the feedback loop is finite and normal, or it would circulate forever.
        m_lines[channel].Push(FlushToZero(x + y * m_feedback));
        return y * m_gain;
    }

private:
    CDelayLine m_lines[2];
    CRandomLfo m_lfo;
    int m_lineCount = 0;       // 2 once set up
    double m_baseDelay = 0.0;  // samples
    float m_gain = 0.0f;
    float m_feedback = 0.0f;
};

class CChorus : public TFilter<CChorus> {
public:
    enum Param {
        kLayers,
        kDelay,
        kFeedback,
        kLfoRate,
        kLfoDepth,
        kRateRand,
        kDepthRand,
        kPhaseDelay,
        kMix,
        kNumParams
    };
    static constexpr int kMaxLayers = 4;

    CChorus();

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDch"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    bool Reset() override;
    void Start() override;
    void Stop() override;
    void Update() override;

    int GetActiveLayers() const { return m_layerCount; }
    const CChorusLayer& GetLayer(int layer) const { return m_layers[layer]; }

private:
    template <bool Accumulate>
    void Run(float** inputs, float** outputs, int frames);

    CChorusLayer m_layers[kMaxLayers];
    int m_layerCount;
    float m_mix;
    float m_dry;
    bool m_started;
};
