// Sample hygiene shared by the filters.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

// True for zero and for values too small to be normal (denormals), false for NaN and infinity.
inline bool IsDenormalOrZero(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7F800000u) == 0;
}

// True for NaN and infinity.
inline bool IsNonFinite(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 0x7F800000u) == 0x7F800000u;
}

// Denormals and non-finite values become 0; everything else passes.
inline float FlushToZero(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const uint32_t exponent = bits & 0x7F800000u;
    return (exponent == 0 || exponent == 0x7F800000u) ? 0.0f : x;
}

// Values too small to be normal become zero of the same sign; everything else passes bit for bit.
// Without a branch, so that it costs the same on every sample.
inline float FlushSubnormal(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= (bits & 0x7F800000u) != 0 ? 0xFFFFFFFFu : 0x80000000u;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

// Values too small to be normal become 0; everything else (NaN and infinity too) passes.
inline float FlushDenormal(float x) {
    return std::fabs(x) < FLT_MIN ? 0.0f : x;
}

// A parameter value held to the knobs' range 0..1 (NaN, which callers refuse first, gives 0).
inline float HoldToUnit(float value) {
    return value > 1.0f ? 1.0f : (value >= 0.0f ? value : 0.0f);
}
