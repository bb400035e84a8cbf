#pragma once

// Saves a 32-bit top-down BGRA image as an RGB PNG file (stored, uncompressed deflate blocks).
#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height,
              const std::vector<uint32_t>& bgraPixels);
