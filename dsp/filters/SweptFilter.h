// CSweptFilter: the common part of the two filters whose cookbook section is swept by a
// low-frequency oscillator (LFO): CMultiFilter and CSteroidFilter.
//
// Instead of recomputing coefficients per sample, Update precomputes 16 coefficient sets, one
// per sixteenth of the LFO cycle, and processing interpolates linearly between neighbouring
// sets while the LFO phase advances. The phase counts table steps (16 steps = one cycle).
//
// Parameters 0..7, shared by both filters: "Filter", "Frequency", "Q", "Gain", "LFO", "Rate",
// "Magnitude", "Phase".
#pragma once

#include <cfloat>
#include <cmath>

#include "BiQuadSection.h"
#include "Filter.h"
#include "RandomSource.h"

class CSweptFilter : public CFilter {
public:
    enum CommonParam {
        kFilter = 0,
        kFrequency = 1,
        kQ = 2,
        kGain = 3,
        kLfo = 4,
        kRate = 5,
        kMagnitude = 6,
        kPhase = 7,
        kNumCommonParams = 8
    };
    enum Shape { kSine = 0, kTriangle = 1, kSaw = 2, kSquare = 3, kRandom = 4 };
    static constexpr int kSteps = 16;

    // The LFO phase in table steps. It is kept within one cycle (0 <= phase < 16), so it never
    // overflows however long the filter runs.
    double GetLfoPhase() const { return m_cursor.phase; }

protected:
    CSweptFilter();

    // Name, label and display of parameters 0..7; false, with nothing written, for others.
    // degreesPerPhase: the "Phase" display at value 1.
    bool GetCommonName(int index, char* text) const;
    bool GetCommonLabel(int index, char* text) const;
    bool GetCommonDisplay(int index, float v, float degreesPerPhase, char* text) const;

    // Recomputes the phase increment, the channel-1 offset (stepsPerPhase steps at "Phase" 1)
    // and the coefficient table from parameters 0..7 (callers hold the lock).
    void UpdateSweep(int stepsPerPhase);
    // Phase 0, random entries restarted: current 0, next a random entry for each channel.
    void ResetSweep();

    // True when some entry of the table needs double: the section then runs in double
    // throughout (RunSweep<double>), else in float.
    bool IsPrecise() const { return m_precise; }

    // Advances the LFO frame by frame; for each frame calls fn(frame, coefs) with the
    // interpolated coefficient set of channel 0 and channel 1, in the precision T.
    template <class T, class FrameFn>
    void RunSweep(int frames, FrameFn&& fn);

private:
    struct Entry {
        float value;  // LFO value, scaled by "Magnitude"
        BiQuadSection section;
    };
    // What the sample loop carries in locals.
    struct Cursor {
        double phase;       // 0 <= phase < 16
        double lastChange;  // random shape: phase at the last change of entries
        int lastStep;       // random shape: int(phase) when last looked at
        int countdown;      // random shape: whole steps until the next change
        int current[2];     // random shape: entry each channel comes from
        int next[2];        // random shape: entry each channel glides to
    };

    template <class T, bool kRandom>
    void Advance(Cursor& c, TBiQuadCoefficients<T> (&coefs)[2]) const;
    template <class T>
    void Interpolate(int from, int to, T t, TBiQuadCoefficients<T>& out) const;

    Entry m_table[kSteps];
    // Coefficient differences table[to] - table[from], zero where the two LFO values are equal
    // (an entry then stands unchanged), in float and in double.
    BiQuadCoefficients m_delta[kSteps][kSteps];
    BiQuadCoefficientsD m_deltaPrecise[kSteps][kSteps];
    bool m_precise;
    double m_increment;  // steps per sample
    int m_offset;        // channel-1 offset in steps
    bool m_random;
    Cursor m_cursor;
};
template <class T>
inline void CSweptFilter::Interpolate(int from, int to, T t, TBiQuadCoefficients<T>& out) const {
    const TBiQuadCoefficients<T>& a = m_table[from].section.Coefficients<T>();
    const TBiQuadCoefficients<T>& d = InPrecision<T>(m_delta[from][to], m_deltaPrecise[from][to]);
    out.b0 = a.b0 + t * d.b0;
    out.b1 = a.b1 + t * d.b1;
    out.b2 = a.b2 + t * d.b2;
    out.a1 = a.a1 + t * d.a1;
    out.a2 = a.a2 + t * d.a2;
}

template <class T, bool kRandom>
inline void CSweptFilter::Advance(Cursor& c, TBiQuadCoefficients<T> (&coefs)[2]) const {
    c.phase += m_increment;
    if (c.phase >= kSteps) {
        // Keep the phase within one cycle; the random change phase moves along with it (held at
        // most one cycle back, where a change left behind while another shape ran would drift).
        const double shift = std::floor(c.phase / kSteps) * kSteps;
        c.phase -= shift;
        c.lastChange -= shift;
        if (c.lastChange < -kSteps) c.lastChange = -kSteps;
    }
    const int step = static_cast<int>(c.phase);
    if (!kRandom) {
        const T t = static_cast<T>(c.phase - step);
        for (int j = 0; j < 2; ++j) {
            const int d = (step + j * m_offset) & (kSteps - 1);
            Interpolate<T>(d, (d + 1) & (kSteps - 1), t, coefs[j]);
        }
    } else {
        // Once per cycle (every 16 whole steps) each channel glides towards a new random entry.
        if (step != c.lastStep) {
            if (--c.countdown <= 0) {
                for (int j = 0; j < 2; ++j) {
                    c.current[j] = c.next[j];
                    c.next[j] = TDRandom() & (kSteps - 1);
                }
                c.countdown = kSteps;
                c.lastChange = c.phase;
            }
            c.lastStep = step;
        }
        const T t = static_cast<T>((c.phase - c.lastChange) / kSteps);
        for (int j = 0; j < 2; ++j) Interpolate<T>(c.current[j], c.next[j], t, coefs[j]);
    }
}

template <class T, class FrameFn>
void CSweptFilter::RunSweep(int frames, FrameFn&& fn) {
    Cursor c = m_cursor;
    TBiQuadCoefficients<T> coefs[2];
    if (m_random) {
        for (int i = 0; i < frames; ++i) {
            Advance<T, true>(c, coefs);
            fn(i, coefs);
        }
    } else {
        for (int i = 0; i < frames; ++i) {
            Advance<T, false>(c, coefs);
            fn(i, coefs);
        }
    }
    m_cursor = c;
}

// The section step of the swept filters: the plain section step, input not screened.
template <class T>
inline T SweptSectionStep(const TBiQuadCoefficients<T>& k, TBiQuadState<T>& s, T x) {
    return BiQuadSectionStep<T>(k, s, x);
}
