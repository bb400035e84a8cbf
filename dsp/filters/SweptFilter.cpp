/*
 * Provides the machinery shared by the swept filters. The Common* methods name, label and display
 * the eight common parameters, returning false for other indices so subclasses handle those.
 * UpdateSweep fills the table with LFO values scaled by Magnitude and builds one cookbook section
 * per entry. It also builds, for every pair of entries, the coefficient difference in float and
 * double. ResetSweep puts the sweep cursor back at its start with random next steps.
 */
#include "SweptFilter.h"

#include <cstdio>

namespace {
constexpr double kPi = 3.14159265358979323846;

const char* const kNames[CSweptFilter::kNumCommonParams] = {
    "Filter", "Frequency", "Q", "Gain", "LFO", "Rate", "Magnitude", "Phase"};
const char* const kLabels[CSweptFilter::kNumCommonParams] = {"", "Hz", "",   "dB",
                                                             "", "Hz", "dB", "Degrees"};
const char* const kTypeNames[8] = {"Low P", "High P", "Band P", "Notch",
                                   "All P", "EQ",     "Low Sh", "High Sh"};
const char* const kShapeNames[5] = {"Sine", "Triangle", "Saw", "Square", "Random"};

const float kTriangleWave[CSweptFilter::kSteps] = {0.0f,  0.25f,  0.5f,  0.75f,  1.0f,  0.75f,
                                                   0.5f,  0.25f,  0.0f,  -0.25f, -0.5f, -0.75f,
                                                   -1.0f, -0.75f, -0.5f, -0.25f};

template <class T>
TBiQuadCoefficients<T> Difference(const TBiQuadCoefficients<T>& b,
                                  const TBiQuadCoefficients<T>& a) {
    // Each field is b minus a, so adding the result to a's coefficients gives b's.
    return TBiQuadCoefficients<T>{b.b0 - a.b0, b.b1 - a.b1, b.b2 - a.b2, b.a1 - a.a1, b.a2 - a.a2};
}

int ShapeOf(float v) {
    // The 0.999 keeps v = 1 at shape 4 (4.995 truncates) instead of 5.
    return static_cast<int>(v * 5.0f * 0.999f);
}

// LFO rate in Hz: 0.02 to 20.
float RateOf(float v) {
    // v = 0 gives 1 / 50, v = 1 gives 1000 / 50, and v = 0.5 gives about 0.63 Hz.
    return std::pow(10.0f, 3.0f * v) / 50.0f;
}
}  // namespace

CSweptFilter::CSweptFilter()
    : m_table(),
      m_delta(),
      m_deltaPrecise(),
      m_precise(false),
      m_increment(0.0),
      m_offset(0),
      m_random(false),
      m_cursor() {}

bool CSweptFilter::GetCommonName(int index, char* text) const {
    if (index < 0 || index >= kNumCommonParams) return false;
    CopyText(text, kNames[index], 19);
    return true;
}

bool CSweptFilter::GetCommonLabel(int index, char* text) const {
    if (index < 0 || index >= kNumCommonParams) return false;
    CopyText(text, kLabels[index], 19);
    return true;
}

bool CSweptFilter::GetCommonDisplay(int index, float v, float degreesPerPhase, char* text) const {
    switch (index) {
        case kFilter: {
            // The 0.999 keeps v = 1 at type 7 instead of 8.
            const int type = static_cast<int>(v * 8.0f * 0.999f);
            CopyText(text, type >= 0 && type < 8 ? kTypeNames[type] : "???", 19);
            return true;
        }
        case kFrequency:
            std::snprintf(text, 32, "%d",
                          static_cast<int>(std::pow(10.0f, 1.0f + v * std::log10(2400.0f))));
            return true;
        case kQ:
            // v = 0.7 gives Q 4; each 0.1 above or below doubles or halves it, so 0.6 gives 2 and
            // 0.8 gives 8.
            std::snprintf(text, 32, "%.2f", 4.0f / std::pow(2.0f, (0.7f - v) * 10.0f));
            return true;
        case kGain:
            // Linear from -40 to +40 dB, with 0 dB at v = 0.5.
            std::snprintf(text, 32, "%.2f", v * 80.0f - 40.0f);
            return true;
        case kLfo: {
            const int shape = ShapeOf(v);
            CopyText(text, shape >= 0 && shape < 5 ? kShapeNames[shape] : "???", 19);
            return true;
        }
        case kRate:
            std::snprintf(text, 32, "%.2f", RateOf(v));
            return true;
        case kMagnitude:
            std::snprintf(text, 32, "%.2f", 100.0f * v);
            return true;
        case kPhase:
            std::snprintf(text, 32, "%.2f", degreesPerPhase * v);
            return true;
        default:
            return false;
    }
}

void CSweptFilter::UpdateSweep(int stepsPerPhase) {
    const FilterProgram& p = m_program;

    // Rate times 16 over the sample rate: 1 Hz at 44100 gives about 0.000363 per sample.
    m_increment = static_cast<double>(RateOf(p.GetValue(kRate)) * 16.0f / m_fSampleRate);
    // A rate that cannot advance the phase sensibly (sample rate 0) leaves the LFO standing.
    if (!std::isfinite(m_increment) || m_increment < 0.0) m_increment = 0.0;
    // Truncated, so with eight steps per phase, Phase 0.5 gives an offset of 4.
    m_offset = static_cast<int>(p.GetValue(kPhase) * static_cast<float>(stepsPerPhase));

    // LFO values; any other shape number leaves the values as they were.
    const int shape = ShapeOf(p.GetValue(kLfo));
    for (int i = 0; i < kSteps; ++i) {
        float& value = m_table[i].value;
        switch (shape) {
            case kSine:
                value = static_cast<float>(std::sin(2.0 * kPi * i / kSteps));
                break;
            case kTriangle:
                value = kTriangleWave[i];
                break;
            case kSaw:
            case kRandom:
                // A rising ramp: i = 0 gives -1, i = 8 gives 0 and i = 15 gives 0.875.
                value = static_cast<float>(i) / 16.0f * 2.0f - 1.0f;
                break;
            case kSquare:
                value = i < 8 ? 1.0f : -1.0f;
                break;
            default:
                break;
        }
        // Magnitude 0 makes every value 0, so every entry gets the centre frequency's section.
        value *= p.GetValue(kMagnitude);
    }
    m_random = shape == kRandom;

    // One section per entry: the centre frequency moved by up to three octaves either way.
    const int type = static_cast<int>(p.GetValue(kFilter) * 8.0f);
    const float centre = std::pow(10.0f, 1.0f + p.GetValue(kFrequency) * std::log10(2398.8005f));
    const float q = 4.0f / std::pow(2.0f, (0.7f - p.GetValue(kQ)) * 10.0f);
    const float gainDb = p.GetValue(kGain) * 80.0f - 40.0f;
    const float limit = m_fSampleRate / 2.01f;
    m_precise = false;
    for (Entry& e : m_table) {
        // Centre times 8 to the power of the value, so value 1 is three octaves up and 0.5 from
        // 1000 Hz gives about 2828 Hz.
        float frequency = std::pow(10.0f, std::log10(8.0f) * e.value + std::log10(centre));
        // Clamps just below half the sample rate: about 21940 Hz at 44100.
        if (frequency >= limit) frequency = limit;
        e.section = MakeSection(CookbookDesign(type, frequency, q, gainDb, m_fSampleRate));
        // Double precision is used if any single entry needs it.
        m_precise = m_precise || e.section.usePrecise;
    }

    for (int from = 0; from < kSteps; ++from) {
        for (int to = 0; to < kSteps; ++to) {
            // Entries with equal LFO values get a zero delta directly, so moving between them
            // leaves the coefficients as they are.
            if (m_table[from].value == m_table[to].value) {
                m_delta[from][to] = BiQuadCoefficients{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
                m_deltaPrecise[from][to] = BiQuadCoefficientsD{0.0, 0.0, 0.0, 0.0, 0.0};
                continue;
            }
            // The delta is to minus from: from's coefficients plus this delta give to's.
            m_delta[from][to] =
                Difference(m_table[to].section.single, m_table[from].section.single);
            m_deltaPrecise[from][to] =
                Difference(m_table[to].section.precise, m_table[from].section.precise);
        }
    }
}

void CSweptFilter::ResetSweep() {
    m_cursor.phase = 0.0;
    m_cursor.lastStep = 0;
    for (int j = 0; j < 2; ++j) {
        m_cursor.current[j] = 0;
        // Each channel's next step starts at a random table index, so the two sides start on
        // independent targets.
        m_cursor.next[j] = TDRandom() & (kSteps - 1);
    }
    m_cursor.lastChange = 0.0;
    m_cursor.countdown = 0;
}
