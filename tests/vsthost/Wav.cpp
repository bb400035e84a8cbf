/*
 * Writes a 44-byte header for a two-channel, 32-bit IEEE float WAV file, then the samples
 * interleaved left, right per frame. The frame count comes from left, so right must hold at least
 * as many samples. Put32 and Put16 emit the low byte first whatever the machine's order, as the
 * format requires.
 */
#include "Wav.h"

#include <cstdint>
#include <cstdio>

namespace {

void Put32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16),
                                static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

bool WriteWavFloatStereo(const std::string& path, int sampleRate, const std::vector<float>& left,
                         const std::vector<float>& right) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t frames = static_cast<uint32_t>(left.size());
    const uint32_t dataBytes = frames * 2 * 4;
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after its own field: 4 for "WAVE", the fmt chunk's 8-byte
    // header and 16 bytes, and the data chunk's 8-byte header plus samples; 1000 frames give 8000
    // data bytes and 8036 here.
    Put32(f, 4 + (8 + 16) + (8 + dataBytes));
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 3);  // IEEE float
    Put16(f, 2);
    Put32(f, static_cast<uint32_t>(sampleRate));
    // Byte rate is the rate times 8 bytes per frame (two 4-byte samples), and the 8 that follows
    // is that frame size.
    Put32(f, static_cast<uint32_t>(sampleRate) * 8);
    Put16(f, 8);
    Put16(f, 32);
    std::fwrite("data", 1, 4, f);
    Put32(f, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const float frame[2] = {left[i], right[i]};
        std::fwrite(frame, sizeof(float), 2, f);  // little-endian, as on every Windows machine
    }
    return std::fclose(f) == 0;
}
