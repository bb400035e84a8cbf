// Linear gain factors and decibels for the gain controls. -144 dB is the floor: a factor of 0, or
// one whose level comes out lower, answers -144.
#pragma once

constexpr double kLevelFloorDB = -144.0;

double LinearToDB(double factor);
double DBToLinear(double level);
