// A deterministic render of one effect program through its effect record, reduced to checksums,
// the same natively (CEffect's record) and in a Windows host (a loaded library's record).
//
// The input is noise and a tone made with arithmetic only (no maths library), loud, then quiet,
// then loud again; after it, silence lets the effect's tail decay. The output bytes of the input
// part and of the tail are hashed separately (64-bit FNV-1a), and the tail's subnormal samples
// are counted. Each render starts from a fresh instance with the random source reseeded, so the
// chorus and the modulated filters draw the same numbers wherever they run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VstInterface.h"

namespace output_render {

constexpr float kRate = 48000.0f;
constexpr int kInputFrames = 6000;

// How the frames are cut into blocks.
enum class Blocks { Fixed512, Uneven };
constexpr Blocks kBlockSchemes[] = {Blocks::Fixed512, Blocks::Uneven};
inline const char* Name(Blocks scheme) {
    return scheme == Blocks::Fixed512 ? "512" : "uneven";
}
inline int MaxBlock(Blocks scheme) {
    return scheme == Blocks::Fixed512 ? 512 : 333;
}
// Two seconds of tail in blocks of 512 (long enough for the slow decays to reach the subnormal
// range), a fifth of a second in uneven blocks.
inline int TailFrames(Blocks scheme) {
    return scheme == Blocks::Fixed512 ? 96000 : 9600;
}
inline int BlockAt(Blocks scheme, int index) {
    static const int kUneven[] = {1, 17, 333, 128, 64, 5, 256};
    return scheme == Blocks::Fixed512 ? 512 : kUneven[index % 7];
}

// The sequence and seed of the Windows runtime's rand, so that a native build can draw what a
// library under Wine draws after srand(1).
struct WindowsRand {
    static uint32_t& State() {
        static uint32_t state = 1;
        return state;
    }
    static void Seed() { State() = 1; }
    static int Next() {
        State() = State() * 214013u + 2531011u;
        return static_cast<int>((State() >> 16) & 0x7fff);
    }
};

// One stereo input frame at a time: white noise (a 32-bit LCG) and a 440 Hz tone (a rotation in
// double, exact on every IEEE platform), with a level envelope.
class InputSignal {
public:
    void Next(float& left, float& right) {
        m_seed = m_seed * 1664525u + 1013904223u;
        const float noiseL =
            static_cast<float>(static_cast<int32_t>(m_seed) >> 8) * (1.0f / 8388608.0f);
        m_seed = m_seed * 1664525u + 1013904223u;
        const float noiseR =
            static_cast<float>(static_cast<int32_t>(m_seed) >> 8) * (1.0f / 8388608.0f);
        // cos and sin of 2 pi 440 / 48000
        const double c = 0.99833961197954047, s = 0.057601420881889436;
        const double x = m_x * c - m_y * s, y = m_x * s + m_y * c;
        m_x = x;
        m_y = y;
        const float level = (m_frame >= 2000 && m_frame < 4000) ? 0.01f : 1.0f;
        ++m_frame;
        left = level * (0.3f * noiseL + 0.5f * static_cast<float>(m_x));
        right = level * (0.4f * noiseR + 0.3f * static_cast<float>(m_y));
    }

private:
    uint32_t m_seed = 12345u;
    double m_x = 1.0, m_y = 0.0;
    int m_frame = 0;
};

// Which process call renders: the replacing one, or the accumulating one of the VST 2.3
// interface into outputs first cleared to negative zero, the additive identity, so that the sums
// are the effect's own samples bit for bit (signed zeros included).
enum class Road { Replacing, Accumulating };
constexpr Road kRoads[] = {Road::Replacing, Road::Accumulating};
inline const char* Name(Road road) {
    return road == Road::Replacing ? "processReplacing" : "process";
}

struct Checksums {
    uint64_t body = 0;
    uint64_t tail = 0;
    int tailSubnormals = 0;
};

inline void Fnv1a(uint64_t& hash, const float* samples, int count) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(samples);
    for (size_t i = 0; i < static_cast<size_t>(count) * sizeof(float); ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
}

inline int Subnormals(const float* samples, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &samples[i], sizeof bits);
        n += (bits & 0x7f800000u) == 0 && (bits & 0x007fffffu) != 0;
    }
    return n;
}

// Renders one program of a freshly opened instance (sample rate, block size, program, resume set
// here) and reduces it. Output samples are hashed left then right per block.
inline Checksums Render(AEffect* e, int program, Blocks scheme, Road road = Road::Replacing) {
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, kRate);
    e->dispatcher(e, effSetBlockSize, 0, MaxBlock(scheme), nullptr, 0.0f);
    e->dispatcher(e, effSetProgram, 0, program, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);

    Checksums sums;
    sums.body = sums.tail = 0xcbf29ce484222325ull;
    InputSignal signal;
    std::vector<float> inL(512), inR(512), outL(512), outR(512);
    float* inputs[2] = {inL.data(), inR.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    const int total = kInputFrames + TailFrames(scheme);
    int done = 0;
    for (int block = 0; done < total; ++block) {
        int n = BlockAt(scheme, block);
        const int boundary = done < kInputFrames ? kInputFrames : total;
        if (done + n > boundary) n = boundary - done;
        for (int i = 0; i < n; ++i) {
            if (done + i < kInputFrames)
                signal.Next(inL[i], inR[i]);
            else
                inL[i] = inR[i] = 0.0f;
        }
        if (road == Road::Replacing) {
            e->processReplacing(e, inputs, outputs, n);
        } else {
            for (int i = 0; i < n; ++i) outL[i] = outR[i] = -0.0f;
            e->process(e, inputs, outputs, n);
        }
        uint64_t& hash = done < kInputFrames ? sums.body : sums.tail;
        Fnv1a(hash, outL.data(), n);
        Fnv1a(hash, outR.data(), n);
        if (done >= kInputFrames)
            sums.tailSubnormals += Subnormals(outL.data(), n) + Subnormals(outR.data(), n);
        done += n;
    }
    return sums;
}

// One line of the stored table: effect|program|blocks|body|tail|tail subnormals.
inline std::string Line(const std::string& effect, int program, Blocks scheme,
                        const Checksums& sums) {
    char text[160];
    std::snprintf(text, sizeof text, "|%d|%s|%016llx|%016llx|%d", program, Name(scheme),
                  static_cast<unsigned long long>(sums.body),
                  static_cast<unsigned long long>(sums.tail), sums.tailSubnormals);
    return effect + text;
}

}  // namespace output_render
