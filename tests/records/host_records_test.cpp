// The records the libraries exchange with their hosts, read and written through the byte offsets
// at which the host reads and writes them. Records without pointers have one layout in every
// build; records with pointers have the host's layout in the 32-bit builds only (the x86_64 builds
// keep the field order with wider pointers), so their cases run where pointers are 4 bytes wide:
// in the native i386 configuration, under emulation.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "AudioSuiteRecords.h"
#include "ConnectionRecord.h"
#include "DsiTypes.h"
#include "HostRecords.h"
#include "PlugInChunk.h"
#include "PortConnections.h"
#include "ToolboxTypes.h"
#include "VstInterface.h"

namespace {

// Checks the byte layout of the host records in two directions: a record is built from raw bytes
// placed at fixed offsets and its fields are read back, or its fields are assigned and the bytes
// at those offsets are read back. Image holds a record-sized buffer. Put places typed values in it
// and ToRecord copies it into a record, while Of copies a record into a buffer for Get and
// ExpectFillOutside. FilledRecord gives a record whose unset bytes are all kFill, so
// ExpectFillOutside can show exactly which bytes an assignment or a library call wrote.
// PointerValue builds pointer fields from 32-bit numbers, and every test with pointer fields skips
// through SKIP_UNLESS_32_BIT unless pointers are 4 bytes wide.
constexpr unsigned char kFill = 0xEE;

// The bytes of one record as the host sees them: filled with kFill, values placed at offsets.
template <typename Record>
class Image {
    // Image moves records to and from raw bytes with memcpy only, so this assertion is what makes
    // those copies well defined for Record.
    static_assert(std::is_trivially_copyable<Record>::value, "a host record is plain bytes");

public:
    // Every byte starts as kFill, so a byte that no Put touches reads back as kFill in ToRecord.
    Image() { std::memset(bytes_, kFill, sizeof bytes_); }
    // Copies the whole record, padding included, so ExpectFillOutside sees padding bytes exactly
    // as the record holds them.
    static Image Of(const Record& record) {
        Image image;
        std::memcpy(image.bytes_, &record, sizeof record);
        return image;
    }

    // Returns *this so that calls chain as Image<R>().Put(...).Put(...).ToRecord(). An offset that
    // does not fit records a test failure and writes nothing; for example, Put<uint32_t>(50) on a
    // 52-byte record needs 54 bytes and is dropped.
    template <typename T>
    Image& Put(size_t offset, T value) {
        EXPECT_LE(offset + sizeof value, sizeof(Record)) << "value beyond the record";
        if (offset + sizeof value <= sizeof(Record))
            std::memcpy(bytes_ + offset, &value, sizeof value);
        return *this;
    }
    template <typename T>
    T Get(size_t offset) const {
        // The value is zero-initialised, so an out-of-range read fails the test and returns 0
        // rather than reading past bytes_.
        T value{};
        EXPECT_LE(offset + sizeof value, sizeof(Record)) << "value beyond the record";
        if (offset + sizeof value <= sizeof(Record))
            std::memcpy(&value, bytes_ + offset, sizeof value);
        return value;
    }
    // The record gets the buffer byte for byte, so any field with no Put keeps the kFill pattern.
    Record ToRecord() const {
        Record record;
        std::memcpy(&record, bytes_, sizeof record);
        return record;
    }

    // Every byte outside the ranges {offset, size} still holds the fill.
    void ExpectFillOutside(std::initializer_list<std::pair<size_t, size_t>> ranges) const {
        // Checks each byte against every range. A range {16, 8} covers bytes 16 through 23, and
        // every other byte must still equal kFill.
        for (size_t i = 0; i < sizeof(Record); ++i) {
            bool written = false;
            for (const auto& range : ranges)
                written = written || (i >= range.first && i < range.first + range.second);
            if (!written) {
                EXPECT_EQ(bytes_[i], kFill) << "byte " << i << " was written";
            }
        }
    }

private:
    // The buffer is exactly one record long and aligned like Record.
    alignas(Record) unsigned char bytes_[sizeof(Record)];
};

// A record of fill bytes, as a host hands it over before the library writes its fields.
template <typename Record>
Record FilledRecord() {
    // Starting from all-kFill bytes rather than zeros lets a later ExpectFillOutside tell a field
    // written with 0 apart from a byte that was never written.
    return Image<Record>().ToRecord();
}

// A pointer whose four bytes are recognisable, as a 32-bit host would store it.
template <typename Pointer>
Pointer PointerValue(uint32_t address) {
    // The static_assert limits this to pointer-sized types. The 32-bit number is widened to
    // uintptr_t and copied in whole, so with 4-byte pointers the field holds the same bytes as a
    // uint32_t Put at the field's offset.
    static_assert(sizeof(Pointer) == sizeof(uintptr_t), "pointer-sized field");
    Pointer pointer;
    const uintptr_t value = address;
    std::memcpy(&pointer, &value, sizeof pointer);
    return pointer;
}

// Decides whether the host's layout applies. In builds with 8-byte pointers the pointer fields are
// wider, so every later offset moves.
bool PointersAre32Bit() {
    return sizeof(void*) == 4;
}

// GTEST_SKIP returns from the test body, so nothing after the macro runs in a build with wider
// pointers. The macro is used as a statement followed by a semicolon.
#define SKIP_UNLESS_32_BIT()                                                                \
    if (!PointersAre32Bit())                                                                \
    GTEST_SKIP()                                                                            \
        << "the host's layout with 4-byte pointers; this build keeps the field order with " \
        << sizeof(void*) << "-byte pointers"

}  // namespace

// --- Records without pointers: the same bytes in every build.

TEST(HostRecords, OfflineFormatRecord) {
    // Three int16 fields at 2, 4 and 6 and a float at 8; bytes 0 and 1 are not used by any field
    // tested here.
    const SFicASFormat read = Image<SFicASFormat>()
                                  .Put<int16_t>(2, 1)
                                  .Put<int16_t>(4, -2)
                                  .Put<int16_t>(6, 3)
                                  .Put<float>(8, 48000.0f)
                                  .ToRecord();
    EXPECT_EQ(read.fValue1, 1);
    EXPECT_EQ(read.fValue2, -2);
    EXPECT_EQ(read.fValue3, 3);
    EXPECT_EQ(read.fSampleRate, 48000.0f);

    // The library's default format, written into a host record.
    SFicASFormat format = FilledRecord<SFicASFormat>();
    // GetDefaultASFormat must return 0 and fill the record. The checks that follow expect 1, 2, 1
    // and 44100, and the record started as all kFill.
    ASSERT_EQ(GetDefaultASFormat(0, 0, &format), 0);
    const auto written = Image<SFicASFormat>::Of(format);
    EXPECT_EQ(written.Get<int16_t>(2), 1);
    EXPECT_EQ(written.Get<int16_t>(4), 2);
    EXPECT_EQ(written.Get<int16_t>(6), 1);
    EXPECT_EQ(written.Get<float>(8), 44100.0f);
    // The four ranges cover bytes 2 through 11, so the library must leave bytes 0 and 1 and
    // everything from 12 on untouched.
    written.ExpectFillOutside({{2, 2}, {4, 2}, {6, 2}, {8, 4}});
}

TEST(HostRecords, ChunkHeader) {
    const uint32_t elck = 0x656C636Bu;  // 'elck'
    // Six 32-bit words fill bytes 0 through 23, and the name starts at 24. fData is read at 56, 32
    // bytes after the start of fName.
    const SFicPlugInChunk read = Image<SFicPlugInChunk>()
                                     .Put<int32_t>(0, 72)
                                     .Put<int32_t>(4, 1)
                                     .Put<uint32_t>(8, 0x4447444Eu)
                                     .Put<uint32_t>(12, 0x11223344u)
                                     .Put<uint32_t>(16, 0x55667788u)
                                     .Put<uint32_t>(20, elck)
                                     .Put<uint8_t>(24, 3)
                                     .Put<uint8_t>(25, 'a')
                                     .Put<uint8_t>(56, 0x01)
                                     .ToRecord();
    EXPECT_EQ(read.fSize, 72);
    EXPECT_EQ(read.fProductID, 1);
    EXPECT_EQ(read.fManufacturerID, 0x4447444Eu);
    EXPECT_EQ(read.fPlugInID, 0x11223344u);
    EXPECT_EQ(read.fTypeID, 0x55667788u);
    EXPECT_EQ(read.fChunkID, elck);
    EXPECT_EQ(read.fName[0], 3);
    EXPECT_EQ(read.fName[1], 'a');
    EXPECT_EQ(read.fData[0], 0x01);

    // Only the header words, the first name byte and the first data byte are assigned; all other
    // name and data bytes remain kFill.
    SFicPlugInChunk chunk = FilledRecord<SFicPlugInChunk>();
    chunk.fSize = 60;
    chunk.fProductID = 1;
    chunk.fManufacturerID = 0x0A0B0C0Du;
    chunk.fPlugInID = 7;
    chunk.fTypeID = 8;
    chunk.fChunkID = elck;
    chunk.fName[0] = 0;
    chunk.fData[0] = 0x42;
    const auto written = Image<SFicPlugInChunk>::Of(chunk);
    EXPECT_EQ(written.Get<int32_t>(0), 60);
    EXPECT_EQ(written.Get<int32_t>(4), 1);
    EXPECT_EQ(written.Get<uint32_t>(8), 0x0A0B0C0Du);
    EXPECT_EQ(written.Get<uint32_t>(12), 7u);
    EXPECT_EQ(written.Get<uint32_t>(16), 8u);
    EXPECT_EQ(written.Get<uint32_t>(20), elck);
    EXPECT_EQ(written.Get<uint8_t>(24), 0);
    EXPECT_EQ(written.Get<uint8_t>(56), 0x42);
    // The range {0, 25} spans the six words plus fName[0], and {56, 1} spans fData[0]. So
    // assigning the fields changed no byte from 25 to 55.
    written.ExpectFillOutside({{0, 25}, {56, 1}});
}

TEST(HostRecords, PlugInSpecWords) {
    // At 52 bytes the record is 13 words, with fWords[i] at offset 4 * i. So offset 32 is word 8,
    // 36 is word 9, 40 is word 10 and 48 is word 12; word 11 at offset 44 is not checked.
    static_assert(sizeof(SFicPlugInSpec) == 52, "52 bytes, copied whole");
    // Manufacturer, plug-in and type ids at 32, 36 and 40; the instance field at 48.
    const SFicPlugInSpec read = Image<SFicPlugInSpec>()
                                    .Put<uint32_t>(32, 0x44696769u)
                                    .Put<uint32_t>(36, 0x4D697872u)
                                    .Put<uint32_t>(40, 0x54797065u)
                                    .Put<uint32_t>(48, 0x87654321u)
                                    .ToRecord();
    EXPECT_EQ(read.fWords[8], 0x44696769u);
    EXPECT_EQ(read.fWords[9], 0x4D697872u);
    EXPECT_EQ(read.fWords[10], 0x54797065u);
    EXPECT_EQ(read.fWords[12], 0x87654321u);
}

TEST(HostRecords, StemRecord) {
    // 268 bytes is three int32 fields (12 bytes) followed by a 256-byte name, so fName[255] sits
    // at offset 267.
    static_assert(sizeof(SFicPlugInStemInfo) == 268, "268 bytes");
    SFicPlugInStemInfo stem = FilledRecord<SFicPlugInStemInfo>();
    stem.fActive = 1;
    stem.fFirstChannel = 5;
    stem.fStemFormat = -100;
    // Copying 4 bytes includes the terminating zero of "Aux", which lands at offset 15. That is
    // why the written range is {0, 16}.
    std::memcpy(stem.fName, "Aux", 4);
    const auto written = Image<SFicPlugInStemInfo>::Of(stem);
    EXPECT_EQ(written.Get<int32_t>(0), 1);
    EXPECT_EQ(written.Get<int32_t>(4), 5);
    EXPECT_EQ(written.Get<int32_t>(8), -100);
    EXPECT_EQ(written.Get<char>(12), 'A');
    EXPECT_EQ(written.Get<char>(15), 0);
    written.ExpectFillOutside({{0, 16}});

    // Placing a byte at 267, the last offset, confirms that the name runs to the very end of the
    // record.
    const SFicPlugInStemInfo read = Image<SFicPlugInStemInfo>().Put<char>(267, 0).ToRecord();
    EXPECT_EQ(read.fName[255], 0);
}

TEST(HostRecords, TimeCodePairAndStemFormats) {
    // Both records are plain int32 sequences: two values at 0 and 4, then three formats at 0, 4
    // and 8.
    const SFicTimeCodeInfo times =
        Image<SFicTimeCodeInfo>().Put<int32_t>(0, 5).Put<int32_t>(4, -1).ToRecord();
    EXPECT_EQ(times.fValue1, 5);
    EXPECT_EQ(times.fValue2, -1);
    const SFicPlugInStemFormats formats = Image<SFicPlugInStemFormats>()
                                              .Put<int32_t>(0, 1)
                                              .Put<int32_t>(4, 2)
                                              .Put<int32_t>(8, 3)
                                              .ToRecord();
    EXPECT_EQ(formats.fFormat[0], 1);
    EXPECT_EQ(formats.fFormat[1], 2);
    EXPECT_EQ(formats.fFormat[2], 3);
}

TEST(HostRecords, ToolboxRectPointColour) {
    // Rect: top, left, bottom, right; Point: v, h; RGB colour: red, green, blue (16-bit each).
    const Rect rect = Image<Rect>()
                          .Put<int16_t>(0, 10)
                          .Put<int16_t>(2, -20)
                          .Put<int16_t>(4, 30)
                          .Put<int16_t>(6, 40)
                          .ToRecord();
    // The bytes give top 10, left -20, bottom 30 and right 40, and the expected rectangle passes
    // -20, 10, 40, 30 to Make.
    EXPECT_EQ(rect, ToolboxRect::Make(-20, 10, 40, 30));
    const Point point = Image<Point>().Put<int16_t>(0, 7).Put<int16_t>(2, 9).ToRecord();
    EXPECT_EQ(point.v, 7);
    EXPECT_EQ(point.h, 9);
    const RGBColor colour = Image<RGBColor>()
                                .Put<uint16_t>(0, 0xFFFF)
                                .Put<uint16_t>(2, 0x8000)
                                .Put<uint16_t>(4, 1)
                                .ToRecord();
    // The colour components are unsigned, so 0x8000 stays a positive value and is not read as a
    // negative int16.
    EXPECT_EQ(colour, (RGBColor{0xFFFF, 0x8000, 1}));

    // The VST editor rectangle has the same order.
    const ERect editor = Image<ERect>()
                             .Put<int16_t>(0, 1)
                             .Put<int16_t>(2, 2)
                             .Put<int16_t>(4, 3)
                             .Put<int16_t>(6, 4)
                             .ToRecord();
    EXPECT_EQ(editor.top, 1);
    EXPECT_EQ(editor.left, 2);
    EXPECT_EQ(editor.bottom, 3);
    EXPECT_EQ(editor.right, 4);
}

// --- Records with pointers: the 32-bit host's layout.

TEST(HostRecords32, ConnectionRecord) {
    // The samples pointer at 16 and the frame count at 20 are adjacent, so the pointer takes
    // exactly the 4 bytes from 16 to 19.
    SKIP_UNLESS_32_BIT();
    // The render's fields: samples at 16, frame count at 20, sample rate at 52.
    const SFicASConnection read = Image<SFicASConnection>()
                                      .Put<uint32_t>(16, 0x00C0FFEEu)
                                      .Put<int32_t>(20, 1024)
                                      .Put<float>(52, 96000.0f)
                                      .ToRecord();
    EXPECT_EQ(read.fSamples, PointerValue<float*>(0x00C0FFEEu));
    EXPECT_EQ(read.fFrames, 1024);
    EXPECT_EQ(read.fSampleRate, 96000.0f);

    SFicASConnection connection = FilledRecord<SFicASConnection>();
    connection.fSamples = PointerValue<float*>(0x12345678u);
    connection.fFrames = -1;
    connection.fSampleRate = 22050.0f;
    const auto written = Image<SFicASConnection>::Of(connection);
    EXPECT_EQ(written.Get<uint32_t>(16), 0x12345678u);
    EXPECT_EQ(written.Get<int32_t>(20), -1);
    EXPECT_EQ(written.Get<float>(52), 22050.0f);
    // {16, 8} covers the pointer and the frame count, and {52, 4} covers the sample rate. Bytes 24
    // to 51 in between must stay kFill.
    written.ExpectFillOutside({{16, 8}, {52, 4}});
}

TEST(HostRecords32, ConnectionInfoCopyLeavesTheRenderFieldsAlone) {
    // Both records start as all-kFill images, so output's bytes 24 to 31 hold kFill until
    // CopyInputInfo runs.
    SKIP_UNLESS_32_BIT();
    // The library copies the two 32-bit fields at 24 and 28 from the first input to the outputs;
    // the outputs keep their own samples, frame count and sample rate.
    SFicASConnection input = Image<SFicASConnection>()
                                 .Put<uint32_t>(16, 0x1000u)
                                 .Put<int32_t>(20, 64)
                                 .Put<uint32_t>(24, 0xAABBCCDDu)
                                 .Put<uint32_t>(28, 0x01020304u)
                                 .Put<float>(52, 44100.0f)
                                 .ToRecord();
    SFicASConnection output = Image<SFicASConnection>()
                                  .Put<uint32_t>(16, 0x2000u)
                                  .Put<int32_t>(20, 32)
                                  .Put<float>(52, 48000.0f)
                                  .ToRecord();
    // The second slot is null, and the call with a count of 2 is still expected to return 0.
    void* slots[2] = {&output, nullptr};
    ASSERT_EQ(CopyInputInfo(&input, slots, 2), 0);
    const auto written = Image<SFicASConnection>::Of(output);
    EXPECT_EQ(written.Get<uint32_t>(24), 0xAABBCCDDu);
    EXPECT_EQ(written.Get<uint32_t>(28), 0x01020304u);
    EXPECT_EQ(output.fSamples, PointerValue<float*>(0x2000u));
    EXPECT_EQ(output.fFrames, 32);
    EXPECT_EQ(output.fSampleRate, 48000.0f);
    // {16, 16} spans bytes 16 to 31. Only bytes 24 to 31 differ from what output held before the
    // call, so the copy wrote nothing outside them.
    written.ExpectFillOutside({{16, 16}, {52, 4}});
}

TEST(HostRecords32, DsiDSPRecord) {
    SKIP_UNLESS_32_BIT();
    // Four pointers fill bytes 0 through 15, followed by the int32 position at 16. The info bytes
    // start at 56 and end at 135, which makes kDsiInfoRecordSize equal to 80 (135 - 56 + 1).
    const DsiDSPRecord read = Image<DsiDSPRecord>()
                                  .Put<uint32_t>(0, 0x1000u)
                                  .Put<uint32_t>(4, 0x2000u)
                                  .Put<uint32_t>(8, 0x3000u)
                                  .Put<uint32_t>(12, 0x4000u)
                                  .Put<int32_t>(16, 2)
                                  .Put<uint32_t>(44, 0x5000u)
                                  .Put<uint8_t>(56, 0xA1)
                                  .Put<uint8_t>(135, 0xA2)
                                  .Put<int32_t>(140, 1 << 9)
                                  .ToRecord();
    EXPECT_EQ(read.next, PointerValue<DsiDSPRecord*>(0x1000u));
    EXPECT_EQ(read.client, PointerValue<void*>(0x2000u));
    EXPECT_EQ(read.clientValue, PointerValue<void*>(0x3000u));
    EXPECT_EQ(read.card, PointerValue<DsiCardRecord*>(0x4000u));
    EXPECT_EQ(read.position, 2);
    EXPECT_EQ(read.loadedShell, PointerValue<DsiShellRecord*>(0x5000u));
    EXPECT_EQ(read.info[0], 0xA1);
    EXPECT_EQ(read.info[kDsiInfoRecordSize - 1], 0xA2);
    EXPECT_EQ(read.coreType, 1 << 9);

    // The library keeps its DSP object in the client value.
    DsiDSPRecord dsp = FilledRecord<DsiDSPRecord>();
    dsp.clientValue = PointerValue<void*>(0xCAFE0000u);
    const auto written = Image<DsiDSPRecord>::Of(dsp);
    EXPECT_EQ(written.Get<uint32_t>(8), 0xCAFE0000u);
    // Assigning clientValue writes only bytes 8 to 11 and leaves the other pointers and the info
    // bytes as they were.
    written.ExpectFillOutside({{8, 4}});
}

TEST(HostRecords32, DsiCardRecord) {
    SKIP_UNLESS_32_BIT();
    const DsiCardRecord read = Image<DsiCardRecord>()
                                   .Put<uint32_t>(0, 0x1000u)
                                   .Put<int32_t>(12, 21)
                                   .Put<uint32_t>(36, 0xE0000000u)
                                   .ToRecord();
    EXPECT_EQ(read.next, PointerValue<DsiCardRecord*>(0x1000u));
    EXPECT_EQ(read.cardType, 21);
    EXPECT_EQ(read.baseAddress, PointerValue<volatile uint32_t*>(0xE0000000u));
    // baseAddress at 36 is 4 bytes wide, so it is the last field of the 40-byte record.
    EXPECT_EQ(sizeof(DsiCardRecord), 40u);
}

TEST(HostRecords32, DsiShellRecord) {
    SKIP_UNLESS_32_BIT();
    // The library allocates the 286-byte record itself and fills these fields.
    EXPECT_EQ(sizeof(DsiShellRecord), 286u);
    DsiShellRecord shell = FilledRecord<DsiShellRecord>();
    shell.shellId = 0x53686C31u;
    shell.isStandard = 1;
    shell.dspCode = PointerValue<void*>(0x00ABCDEFu);
    shell.handlerLookup = PointerValue<DsiHostCodeHandlerLookup>(0x00400000u);
    shell.maxLocation = 0x7FFF;
    const auto written = Image<DsiShellRecord>::Of(shell);
    EXPECT_EQ(written.Get<uint32_t>(12), 0x53686C31u);
    EXPECT_EQ(written.Get<uint8_t>(272), 1);
    EXPECT_EQ(written.Get<uint32_t>(274), 0x00ABCDEFu);
    EXPECT_EQ(written.Get<uint32_t>(278), 0x00400000u);
    EXPECT_EQ(written.Get<int32_t>(282), 0x7FFF);
    // {274, 12} spans dspCode, handlerLookup and maxLocation. Byte 273, between isStandard and
    // dspCode, is never written and must stay kFill.
    written.ExpectFillOutside({{12, 4}, {272, 1}, {274, 12}});
}

// The VST 2 effect record as a 32-bit host reads it (the 32-bit effect libraries).
TEST(HostRecords32, VstEffectRecord) {
    SKIP_UNLESS_32_BIT();
    // Each assigned field lies in the first 88 bytes; bytes 88 to 143 are never assigned here and
    // stay kFill.
    EXPECT_EQ(sizeof(AEffect), 144u);
    AEffect effect = FilledRecord<AEffect>();
    effect.magic = kEffectMagic;
    effect.dispatcher = PointerValue<AEffectDispatcherProc>(0x1004u);
    effect.process = PointerValue<AEffectProcessProc>(0x1008u);
    effect.setParameter = PointerValue<AEffectSetParameterProc>(0x100Cu);
    effect.getParameter = PointerValue<AEffectGetParameterProc>(0x1010u);
    effect.numPrograms = 16;
    effect.numParams = 7;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsHasEditor | effFlagsCanReplacing;
    effect.resvd1 = 0;
    effect.resvd2 = 0;
    effect.initialDelay = 512;
    effect.realQualities = 0;
    effect.offQualities = 0;
    effect.ioRatio = 1.0f;
    effect.object = PointerValue<void*>(0x2040u);
    effect.user = PointerValue<void*>(0x2044u);
    effect.uniqueID = 0x54644465;
    effect.version = 1000;
    effect.processReplacing = PointerValue<AEffectProcessProc>(0x1050u);
    effect.processDoubleReplacing = nullptr;
    const auto written = Image<AEffect>::Of(effect);
    EXPECT_EQ(written.Get<int32_t>(0), 0x56737450);  // 'VstP'
    EXPECT_EQ(written.Get<uint32_t>(4), 0x1004u);
    EXPECT_EQ(written.Get<uint32_t>(8), 0x1008u);
    EXPECT_EQ(written.Get<uint32_t>(12), 0x100Cu);
    EXPECT_EQ(written.Get<uint32_t>(16), 0x1010u);
    EXPECT_EQ(written.Get<int32_t>(20), 16);
    EXPECT_EQ(written.Get<int32_t>(24), 7);
    EXPECT_EQ(written.Get<int32_t>(28), 2);
    EXPECT_EQ(written.Get<int32_t>(32), 2);
    // The two flags combined in the flags field must give 0x11.
    EXPECT_EQ(written.Get<int32_t>(36), 0x11);
    EXPECT_EQ(written.Get<int32_t>(40), 0);
    EXPECT_EQ(written.Get<int32_t>(44), 0);
    EXPECT_EQ(written.Get<int32_t>(48), 512);
    // realQualities and offQualities sit at 52 and 56. Both are set to 0 and are not read back one
    // by one.
    EXPECT_EQ(written.Get<float>(60), 1.0f);
    EXPECT_EQ(written.Get<uint32_t>(64), 0x2040u);
    EXPECT_EQ(written.Get<uint32_t>(68), 0x2044u);
    EXPECT_EQ(written.Get<int32_t>(72), 0x54644465);
    EXPECT_EQ(written.Get<int32_t>(76), 1000);
    EXPECT_EQ(written.Get<uint32_t>(80), 0x1050u);
    // A null processDoubleReplacing must appear as four zero bytes at 84.
    EXPECT_EQ(written.Get<uint32_t>(84), 0u);
    // The one range covers bytes 0 through 87, so the check applies only to bytes 88 through 143.
    written.ExpectFillOutside({{0, 88}});
}
