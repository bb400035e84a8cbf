// Writes a two-channel 32-bit float WAV file.
#pragma once

#include <string>
#include <vector>

bool WriteWavFloatStereo(const std::string& path, int sampleRate, const std::vector<float>& left,
                         const std::vector<float>& right);
