// vstdemo OUTPUT-FOLDER LIBRARY...
// Renders a short test signal through every preset of every library, writes one WAV file per
// preset (and the test signal as input.wav) into OUTPUT-FOLDER and prints a table: effect, preset,
// input and output RMS in dB, output peak in dB and the realtime factor of the processing.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TestHost.h"
#include "Wav.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 512;
// 44100 × 2 = 88200 frames, two seconds of signal.
constexpr int kFrames = kRate * 2;

// Two seconds: a falling tone sweep on the left, a chord on the right, a noise burst and a
// quiet tail in both, so that dynamics, filters and reverbs all have something to do.
void MakeTestSignal(std::vector<float>& left, std::vector<float>& right) {
    left.assign(kFrames, 0.0f);
    right.assign(kFrames, 0.0f);
    const double pi = 3.14159265358979323846;
    double phase = 0.0;
    uint32_t noise = 12345;
    for (int i = 0; i < kFrames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // An exponential sweep: 2000 Hz at t = 0, 2000 × 0.05^0.5 ≈ 447 Hz at t = 1, and 100 Hz at
        // t = 2.
        const double frequency = 2000.0 * std::pow(0.05, t / 2.0);
        // The phase is accumulated rather than computed as 2πft, because the frequency changes and
        // summing keeps the sweep continuous.
        phase += 2.0 * pi * frequency / kRate;
        // Full level up to 1.5 s, then a tail at a tenth of that level for reverbs and gates.
        const double envelope = t < 1.5 ? 0.5 : 0.05;
        // A 32-bit linear congruential step that wraps on overflow; the fixed seed makes the
        // noise, and so every output file, the same on every run.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits give 0 to 16777215; dividing by 2^23 and subtracting 1 maps this to −1
        // up to just under 1, and scaling gives ±0.2.
        const double white = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * 0.2;
        // Full noise only between 0.8 s and 1.0 s; elsewhere it is scaled to 5 %, at most ±0.01.
        const double burst = (t > 0.8 && t < 1.0) ? white : white * 0.05;
        left[i] = static_cast<float>(envelope * std::sin(phase) + burst);
        // Two sines at 220 and 277.2 Hz, halved so that their sum stays within the envelope.
        right[i] = static_cast<float>(
            envelope * (std::sin(2.0 * pi * 220.0 * t) + std::sin(2.0 * pi * 277.2 * t)) * 0.5 +
            burst);
    }
}

double Decibels(double level) {
    return level > 1e-10 ? 20.0 * std::log10(level) : -200.0;
}

// The RMS of both channels together; b must be at least as long as a.
double Rms(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += double(a[i]) * a[i] + double(b[i]) * b[i];
    return std::sqrt(sum / (2.0 * a.size()));
}

// The largest absolute sample in either channel.
double Peak(const std::vector<float>& a, const std::vector<float>& b) {
    double peak = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        peak = std::max({peak, double(std::fabs(a[i])), double(std::fabs(b[i]))});
    return peak;
}

// Replaces space and each character that Windows forbids in file names with '_', so "Hall: Large"
// becomes "Hall__Large".
std::string FileSafe(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            c = '_';
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vstdemo OUTPUT-FOLDER LIBRARY...\n");
        return 2;
    }
    const std::string outputFolder = argv[1];
    // The result is not checked, so an existing folder is simply reused.
    CreateDirectoryA(outputFolder.c_str(), nullptr);
    std::vector<float> inL, inR;
    MakeTestSignal(inL, inR);
    // Computed once, because every effect and preset gets the same input.
    const double inputRms = Decibels(Rms(inL, inR));
    WriteWavFloatStereo(outputFolder + "\\input.wav", kRate, inL, inR);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    std::printf("%-26s %-22s %9s %9s %9s %10s\n", "effect", "preset", "in RMS", "out RMS",
                "out peak", "realtime");
    int failures = 0;
    // Arguments from the third one on are library paths.
    for (int a = 2; a < argc; ++a) {
        CHostedLibrary library(argv[a]);
        // This instance is used only to read the name and the program count; each preset then gets
        // a fresh instance, so tails and state from one preset do not carry into the next.
        AEffect* probe = library.Open();
        if (!probe) {
            std::printf("%-26s cannot be loaded: %s\n", "?", argv[a]);
            ++failures;
            continue;
        }
        const std::string effectName = TextOf(probe, effGetEffectName);
        const int programs = probe->numPrograms;
        Close(probe);
        for (int p = 0; p < programs; ++p) {
            AEffect* e = library.Open();
            // Rate and block size are sent before effMainsChanged switches processing on.
            Dispatch(e, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
            Dispatch(e, effSetBlockSize, 0, kBlock);
            Dispatch(e, effSetProgram, 0, p);
            const std::string preset = TextOf(e, effGetProgramName);
            Dispatch(e, effMainsChanged, 0, 1);
            std::vector<float> outL(kFrames), outR(kFrames);
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            // 88200 frames make 172 full blocks of 512 and a last block of 136; std::min shortens
            // that last one.
            for (int at = 0; at < kFrames; at += kBlock) {
                const int n = std::min(kBlock, kFrames - at);
                // The pointers index into the whole-signal vectors, so processReplacing writes
                // each block straight into its place in outL and outR.
                float* inputs[2] = {&inL[at], &inR[at]};
                float* outputs[2] = {&outL[at], &outR[at]};
                e->processReplacing(e, inputs, outputs, n);
            }
            // Only the processing loop is timed, not setup, Close or writing the file.
            QueryPerformanceCounter(&end);
            Close(e);
            const double seconds =
                double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
            // Signal length divided by processing time: two seconds processed in 0.01 s gives
            // 200x. A zero time reports 0.
            const double realtime = seconds > 0.0 ? (double(kFrames) / kRate) / seconds : 0.0;
            // The number, 1-based from the program index, keeps presets with the same name from
            // overwriting each other's files.
            const std::string file = outputFolder + "\\" + FileSafe(effectName) + " - " +
                                     std::to_string(p + 1) + " " + FileSafe(preset) + ".wav";
            // A failed write counts as a failure, but the row is still printed.
            if (!WriteWavFloatStereo(file, kRate, outL, outR)) ++failures;
            std::printf("%-26s %-22s %6.1f dB %6.1f dB %6.1f dB %9.0fx\n", effectName.c_str(),
                        preset.c_str(), inputRms, Decibels(Rms(outL, outR)),
                        Decibels(Peak(outL, outR)), realtime);
        }
    }
    // Exits with 2 for bad usage, 1 if any library failed to load or any preset's file failed to
    // write, and 0 otherwise.
    return failures == 0 ? 0 : 1;
}
