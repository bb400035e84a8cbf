/*
 * Converts gain factors to decibels as 20·log10, floored at −144 dB, and back as 10^(dB/20).
 */
#include "LevelConversions.h"

#include <cmath>

double LinearToDB(double factor) {
    if (factor == 0.0) return kLevelFloorDB;
    double level = std::log(factor) / std::log(10.0) * 20.0;
    return level < kLevelFloorDB ? kLevelFloorDB : level;
}

double DBToLinear(double level) {
    return std::pow(10.0, level / 20.0);
}
