// Records and calling convention of the host's DSP card and driver interface (DSI.dll). The host
// hands out chains of card, DSP and shell records; the plug-in library reads them either directly
// at the field positions below or through the accessor functions that DSI.dll exports.
//
// The records are the host's, laid out for the 32-bit host with 2-byte packing; the offsets are
// checked for that build. A 64-bit build keeps the same field order with pointer-sized pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define DSI_API __stdcall
#else
#define DSI_API
#endif

// The host's one-byte boolean.
typedef uint8_t DsiBoolean;

// Handler lookup installed on a shell record: the host asks it for the handler of a 16-bit
// selector and gets a procedure, or null.
typedef void*(DSI_API* DsiHostCodeHandlerLookup)(int16_t selector);

#pragma pack(push, 2)

struct DsiCardRecord {
    DsiCardRecord* next;  // 0: next card of the list, null at the end
    uint8_t reserved0[12 - sizeof(void*)];
    int32_t cardType;  // 12
    uint8_t reserved1[20];
    volatile uint32_t* baseAddress;  // 36: the card's hardware base address, or null
};

struct DsiShellRecord;

enum { kDsiInfoRecordSize = 80 };

struct DsiDSPRecord {
    DsiDSPRecord* next;   // 0: next DSP of the list, null at the end
    void* client;         // 4
    void* clientValue;    // 8: the library keeps its DSP object here
    DsiCardRecord* card;  // 12
    int32_t position;     // 16: the DSP's position on its card
    uint8_t reserved0[24];
    DsiShellRecord* loadedShell;  // 44
    uint8_t reserved1[12 - sizeof(void*)];
    uint8_t info[kDsiInfoRecordSize];  // 56: the DSP information record
    uint8_t reserved2[4];
    int32_t coreType;  // 140: bit 9 set for a 321 chip
};

struct DsiShellRecord {
    uint8_t reserved0[12];
    uint32_t shellId;  // 12: four-character id
    uint8_t reserved1[256];
    DsiBoolean isStandard;  // 272
    uint8_t reserved2;
    void* dspCode;                           // 274: DSP code block, or null
    DsiHostCodeHandlerLookup handlerLookup;  // 278
    int32_t maxLocation;                     // 282
};

#pragma pack(pop)

#if !defined(__x86_64__) && !defined(_M_X64) && !defined(__aarch64__)
static_assert(offsetof(DsiCardRecord, cardType) == 12, "card type at 12");
static_assert(offsetof(DsiCardRecord, baseAddress) == 36, "base address at 36");
static_assert(offsetof(DsiDSPRecord, client) == 4, "client at 4");
static_assert(offsetof(DsiDSPRecord, clientValue) == 8, "client value at 8");
static_assert(offsetof(DsiDSPRecord, card) == 12, "card at 12");
static_assert(offsetof(DsiDSPRecord, position) == 16, "position at 16");
static_assert(offsetof(DsiDSPRecord, loadedShell) == 44, "shell at 44");
static_assert(offsetof(DsiDSPRecord, info) == 56, "information record at 56");
static_assert(offsetof(DsiDSPRecord, coreType) == 140, "core type at 140");
static_assert(offsetof(DsiShellRecord, shellId) == 12, "shell id at 12");
static_assert(offsetof(DsiShellRecord, isStandard) == 272, "standard flag at 272");
static_assert(offsetof(DsiShellRecord, dspCode) == 274, "DSP code at 274");
static_assert(offsetof(DsiShellRecord, handlerLookup) == 278, "handler at 278");
static_assert(offsetof(DsiShellRecord, maxLocation) == 282, "maximum location at 282");
static_assert(sizeof(DsiShellRecord) == 286, "286-byte shell record");
#endif
