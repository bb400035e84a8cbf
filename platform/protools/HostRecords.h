// Records of the Pro Tools host interface that the plug-in library passes around. Toolbox records
// are spelled out; the others are the host's own and reach the library only by pointer.
#pragma once

#include <cstdint>

struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

struct Point {
    int16_t v;
    int16_t h;
};

struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// The time code pair of routine selector 111.
struct SFicTimeCodeInfo {
    int32_t fValue1;
    int32_t fValue2;
};

// The three stem-format longs of a process type (routine selector 137).
struct SFicPlugInStemFormats {
    int32_t fFormat[3];
};

// One auxiliary output stem as the host receives it (268 bytes).
struct SFicPlugInStemInfo {
    int32_t fActive;        // 0 or 1
    int32_t fFirstChannel;
    int32_t fStemFormat;
    char fName[256];        // at most 255 characters, terminated
};

enum EMeterOrientation : int32_t {};
enum EMeterType : int32_t {};

struct EventRecord;
struct OpaqueGrafPtr;
struct ComponentRecord;
struct SFicAutoTimeRampData;
struct SFicPlugInSpec;
struct SFicTDMAutoElem;
struct SASPRegion;
struct SFileList;
struct IACFUnknown;

static_assert(sizeof(Rect) == 8 && sizeof(Point) == 4 && sizeof(RGBColor) == 6, "toolbox records");
static_assert(sizeof(SFicPlugInStemInfo) == 268, "stem record");
