// Records of the Pro Tools host interface that the plug-in library passes around. Records the
// library reads or writes are spelled out; the others reach it only by pointer. The toolbox's Rect
// and Point are those of the views (ToolboxTypes.h); they are only named here.
#pragma once

#include <cstddef>
#include <cstdint>

struct Rect;
struct Point;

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
    int32_t fActive;  // 0 or 1
    int32_t fFirstChannel;
    int32_t fStemFormat;
    char fName[256];  // at most 255 characters, terminated
};

// The host's plug-in spec record: 52 bytes, copied whole.
struct SFicPlugInSpec {
    uint32_t fWords[13];
};

enum EMeterOrientation : int32_t {};
enum EMeterType : int32_t {};

struct EventRecord;
struct OpaqueGrafPtr;
struct ComponentRecord;
struct SFicAutoTimeRampData;
struct SFicTDMAutoElem;
struct SASPRegion;
struct SFileList;
struct IACFUnknown;

static_assert(sizeof(SFicPlugInStemInfo) == 268, "stem record");
static_assert(offsetof(SFicPlugInStemInfo, fStemFormat) == 8, "stem record");
static_assert(offsetof(SFicPlugInStemInfo, fName) == 12, "stem record");
static_assert(sizeof(SFicTimeCodeInfo) == 8, "time code pair");
static_assert(sizeof(SFicPlugInStemFormats) == 12, "stem formats");
static_assert(sizeof(SFicPlugInSpec) == 52, "plug-in spec record");
