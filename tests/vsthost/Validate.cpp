// vstvalidate LIBRARY
// Drives one effect library through the effect record the way demanding hosts do and fails when
// anything but finite, normal (or zero) samples comes out, or when the library crashes:
// every program at 44100, 48000 and 96000 Hz with blocks of 64 to 1024 frames and random
// automation of up to 10 parameters before each 32-frame sub-block; odd block lengths and a block
// longer than the size set; in-place buffers; a block of NaN and infinity followed by noise (the
// output clean again within three seconds);
// 50 open/close cycles; 8 instances alive at once.
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TestHost.h"

namespace {

// Deterministic generator shared by every check, so one seed fixes all noise and automation in a
// run.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed) {}
    uint32_t Next() {
        // Linear congruential step: the multiply and add wrap modulo 2^32 in the unsigned type,
        // and the shift drops the 8 low bits, which cycle fastest, leaving a value from 0 to
        // 16777215.
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // Dividing by 2^24 gives at least 0 and always below 1; setParameter receives these values.
    float Unit() { return static_cast<float>(Next()) / 16777216.0f; }  // 0 .. 1
    // Maps Unit onto -0.8 up to just under 0.8, so the test noise stays below full scale.
    float Signal() { return Unit() * 1.6f - 0.8f; }

private:
    uint32_t m_state;
};

// Two owned channels of equal length plus a pointer array in the layout processReplacing takes.
struct Stereo {
    explicit Stereo(int frames) : left(frames), right(frames) {}
    std::vector<float> left, right;
    // Kept as a member so the float** returned by Pointers stays valid after the call; the
    // in-place check passes that same array as both inputs and outputs.
    float* pointers[2] = {nullptr, nullptr};
    float** Pointers() {
        pointers[0] = left.data();
        pointers[1] = right.data();
        return pointers;
    }
};

// Counts every failure across all checks; main's exit code depends on it staying zero.
int g_failures = 0;

void Fail(const std::string& what) {
    // Only the first 20 are printed so one broken library cannot flood the log; counting goes on
    // past that.
    if (g_failures < 20) std::printf("FAIL: %s\n", what.c_str());
    ++g_failures;
}

// Checks every output sample; returns false (and reports once) when one is NaN, infinite or
// denormal.
bool CheckOutput(const Stereo& out, int frames, const std::string& where) {
    for (int c = 0; c < 2; ++c) {
        const std::vector<float>& channel = c == 0 ? out.left : out.right;
        for (int i = 0; i < frames; ++i) {
            // fpclassify reports zero as FP_ZERO, so silence passes while subnormal values fail.
            const int kind = std::fpclassify(channel[i]);
            if (kind == FP_NAN || kind == FP_INFINITE || kind == FP_SUBNORMAL) {
                char text[160];
                std::snprintf(text, sizeof text, "%s: channel %d frame %d is %g", where.c_str(), c,
                              i, static_cast<double>(channel[i]));
                Fail(text);
                // Stops at the first bad sample, so a block full of NaN adds one failure, not
                // thousands.
                return false;
            }
        }
    }
    return true;
}

// Fills only the first frames samples; callers size the buffers to at least that.
void FillNoise(Stereo& s, int frames, Random& random) {
    for (int i = 0; i < frames; ++i) {
        s.left[i] = random.Signal();
        s.right[i] = random.Signal();
    }
}

// Processes frames in 32-frame sub-blocks, setting up to 10 random parameters before each.
void ProcessAutomated(AEffect* e, Stereo& in, Stereo& out, int frames, Random& random) {
    for (int at = 0; at < frames; at += 32) {
        // The last sub-block takes the remainder: 1000 frames give 31 sub-blocks of 32 and one of
        // 8, and 7 frames give a single call of 7.
        const int n = frames - at < 32 ? frames - at : 32;
        if (e->numParams > 0) {
            // Between 0 and 10 changes; a library without parameters skips this, which also avoids
            // a modulo by zero.
            const int changes = static_cast<int>(random.Next() % 11);
            for (int k = 0; k < changes; ++k)
                e->setParameter(e, static_cast<VstInt32>(random.Next() % e->numParams),
                                random.Unit());
        }
        // Offsets into the whole buffers so each sub-block reads and writes its own slice.
        float* inputs[2] = {in.left.data() + at, in.right.data() + at};
        float* outputs[2] = {out.left.data() + at, out.right.data() + at};
        e->processReplacing(e, inputs, outputs, n);
    }
}

void SweepRatesBlocksPrograms(CHostedLibrary& library, Random& random) {
    AEffect* e = library.Open();
    for (float rate : {44100.0f, 48000.0f, 96000.0f}) {
        for (int block : {64, 128, 256, 512, 1024}) {
            // Suspends before changing rate and block size and resumes afterwards, the order hosts
            // use; the very first suspend arrives before any resume.
            Dispatch(e, effMainsChanged, 0, 0);
            Dispatch(e, effSetSampleRate, 0, 0, nullptr, rate);
            Dispatch(e, effSetBlockSize, 0, block);
            Dispatch(e, effMainsChanged, 0, 1);
            for (int p = 0; p < e->numPrograms; ++p) {
                Dispatch(e, effSetProgram, 0, p);
                // Fresh buffers per program, sized to the block just set.
                Stereo in(block), out(block);
                // Three rounds let state carried from one block reach the next; the first failure
                // for a program stops its remaining rounds.
                for (int round = 0; round < 3; ++round) {
                    FillNoise(in, block, random);
                    ProcessAutomated(e, in, out, block, random);
                    const std::string where = "rate " + std::to_string(static_cast<int>(rate)) +
                                              " block " + std::to_string(block) + " program " +
                                              std::to_string(p);
                    if (!CheckOutput(out, block, where)) break;
                }
            }
        }
    }
    Close(e);
}

void OddSizesAndInPlace(CHostedLibrary& library, Random& random) {
    AEffect* e = library.Open();
    Dispatch(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, effSetBlockSize, 0, 512);
    Dispatch(e, effMainsChanged, 0, 1);
    for (int frames : {1, 7, 1000, 513, 4096}) {  // 1000, 513 and 4096 exceed the size set
        Stereo in(frames), out(frames);
        FillNoise(in, frames, random);
        ProcessAutomated(e, in, out, frames, random);
        CheckOutput(out, frames, "block of " + std::to_string(frames));
    }
    // One buffer serves as both input and output; twenty rounds of fresh noise, stopping at the
    // first failure.
    Stereo buffer(512);
    for (int round = 0; round < 20; ++round) {
        FillNoise(buffer, 512, random);
        e->processReplacing(e, buffer.Pointers(), buffer.Pointers(), 512);
        if (!CheckOutput(buffer, 512, "in place")) break;
    }
    Close(e);
}

void RecoversFromNonFiniteInput(CHostedLibrary& library, Random& random) {
    AEffect* e = library.Open();
    Dispatch(e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, effSetBlockSize, 0, 256);
    Dispatch(e, effMainsChanged, 0, 1);
    for (int p = 0; p < e->numPrograms; ++p) {
        Dispatch(e, effSetProgram, 0, p);
        Stereo in(256), out(256);
        FillNoise(in, 256, random);
        // Every third frame is poisoned: left gets NaN, right gets negative infinity on even
        // frames and positive infinity on odd ones, so frames 0, 3, 6 give -inf, +inf, -inf.
        for (int i = 0; i < 256; i += 3) {
            in.left[i] = std::numeric_limits<float>::quiet_NaN();
            in.right[i] = (i & 1) ? std::numeric_limits<float>::infinity()
                                  : -std::numeric_limits<float>::infinity();
        }
        e->processReplacing(e, in.Pointers(), out.Pointers(), 256);
        // Then five seconds of noise: delays may still hold the bad samples for a while, but the
        // last two seconds must be finite and free of denormals.
        const int blocks = 5 * 44100 / 256;
        const int cleanFrom = 3 * 44100 / 256;
        // Holds the last block with any bad sample; -1 means none, which always passes.
        int lastBad = -1;
        for (int b = 0; b < blocks; ++b) {
            FillNoise(in, 256, random);
            e->processReplacing(e, in.Pointers(), out.Pointers(), 256);
            for (int i = 0; i < 256; ++i)
                if (!std::isfinite(out.left[i]) || !std::isfinite(out.right[i]) ||
                    std::fpclassify(out.left[i]) == FP_SUBNORMAL ||
                    std::fpclassify(out.right[i]) == FP_SUBNORMAL)
                    lastBad = b;
        }
        if (lastBad >= cleanFrom)
            Fail("program " + std::to_string(p) + ": no recovery after NaN and infinity");
    }
    Close(e);
}

// Fifty open, resume, process, close cycles, then eight instances kept open together.
void OpenCloseCycles(CHostedLibrary& library, Random& random) {
    for (int cycle = 0; cycle < 50; ++cycle) {
        AEffect* e = library.Open();
        if (!e) {
            Fail("open " + std::to_string(cycle) + " failed");
            // Returns at the first failed open, since later cycles would only repeat it.
            return;
        }
        Dispatch(e, effMainsChanged, 0, 1);
        Stereo in(64), out(64);
        FillNoise(in, 64, random);
        e->processReplacing(e, in.Pointers(), out.Pointers(), 64);
        Close(e);
    }
    AEffect* instances[8];
    for (AEffect*& e : instances) {
        e = library.Open();
        Dispatch(e, effSetProgram, 0,
                 static_cast<VstIntPtr>(random.Next() % (e->numPrograms > 0 ? e->numPrograms : 1)));
        Dispatch(e, effMainsChanged, 0, 1);
    }
    // Each round walks all eight instances in turn, so their processing calls alternate rather
    // than run one instance to the end.
    for (int round = 0; round < 10; ++round) {
        for (AEffect* e : instances) {
            Stereo in(128), out(128);
            FillNoise(in, 128, random);
            ProcessAutomated(e, in, out, 128, random);
            CheckOutput(out, 128, "eight instances");
        }
    }
    for (AEffect* e : instances) Close(e);
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when loading fails or any check fails, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vstvalidate LIBRARY\n");
        return 2;
    }
    CHostedLibrary library(argv[1]);
    // Open is only tried when the library loaded; either failure ends the run before any check.
    AEffect* probe = library.IsLoaded() ? library.Open() : nullptr;
    if (!probe) {
        std::printf("FAIL: %s cannot be loaded or opened\n", argv[1]);
        return 1;
    }
    // Read before the probe closes, for the final summary line.
    const std::string name = TextOf(probe, effGetEffectName);
    Close(probe);
    // One fixed seed for the whole run; because the four checks draw from this generator in this
    // order, reordering or adding calls changes every later check's signals.
    Random random(20261213);
    SweepRatesBlocksPrograms(library, random);
    OddSizesAndInPlace(library, random);
    RecoversFromNonFiniteInput(library, random);
    OpenCloseCycles(library, random);
    std::printf("%s: %s\n", name.c_str(), g_failures == 0 ? "passed" : "FAILED");
    return g_failures == 0 ? 0 : 1;
}
