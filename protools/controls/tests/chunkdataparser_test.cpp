/*
 * Tests ChunkDataParser, which serializes named double, long, float and short entries into the
 * body of a plug-in chunk record after its 56-byte header, and reads them back. Records live in
 * byte vectors prefilled with 0xCC, so bytes the parser leaves untouched stay visible. Helpers
 * build records either by writing a parser or from a hand-made body. The tests pin the byte layout
 * of each entry type, round trips and lookups by name and type. They also check how reading stops
 * with -7401 on bad bodies or cut records, and how writing refuses with -333.
 */
#include "ChunkDataParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PlugInChunk.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A chunk record of exactly size bytes (at least the header), as the host allocates it.
struct ChunkBuffer {
    // Filled with 0xCC so that any byte not written by the parser keeps that value.
    explicit ChunkBuffer(size_t size) : bytes(size, 0xCC) {}
    SFicPlugInChunk* Record() { return reinterpret_cast<SFicPlugInChunk*>(bytes.data()); }
    // The body starts right after the 56-byte header.
    Bytes Body() const { return Bytes(bytes.begin() + 56, bytes.end()); }
    Bytes bytes;
};

ChunkBuffer Written(const ChunkDataParser& parser) {
    // The buffer is exactly as large as the parser reports, so a correct write fills it with no
    // byte to spare.
    ChunkBuffer buffer(size_t(parser.GetChunkSize()));
    EXPECT_EQ(parser.WriteChunk(buffer.Record(), buffer.bytes.size()), 0);
    return buffer;
}

// A record whose header announces 56 + body bytes and holds that body.
ChunkBuffer WithBody(const Bytes& body) {
    ChunkBuffer buffer(56 + body.size());
    // Only the header is zeroed, since the body bytes are copied in next; the size field counts
    // header plus body.
    std::fill(buffer.bytes.begin(), buffer.bytes.begin() + 56, 0);
    buffer.Record()->fSize = int32_t(56 + body.size());
    buffer.Record()->fProductID = 1;
    std::copy(body.begin(), body.end(), buffer.bytes.begin() + 56);
    return buffer;
}

}  // namespace

TEST(ChunkDataParser, EmptyListWritesTheMarkerOnly) {
    ChunkDataParser parser;
    // An empty parser still writes the 4-byte marker, so the chunk is 56 + 4 = 60 bytes.
    EXPECT_EQ(parser.GetBodySize(), 4);
    EXPECT_EQ(parser.GetChunkSize(), 60);
    ChunkBuffer buffer = Written(parser);
    EXPECT_EQ(buffer.Record()->fSize, 60);
    EXPECT_EQ(buffer.Body(), (Bytes{1, 1, 1, 1}));
}

TEST(ChunkDataParser, DoubleEntryLayout) {
    ChunkDataParser parser;
    parser.AddDouble("0djp", 0.5);
    // One double entry adds 16 bytes after the marker.
    EXPECT_EQ(parser.GetChunkSize(), 56 + 4 + 16);
    ChunkBuffer buffer = Written(parser);
    EXPECT_EQ(buffer.Record()->fSize, 76);
    EXPECT_EQ(buffer.Body(), (Bytes{1, 1, 1,    1,    0x64, 0x5F, 0x30, 0x64, 0x6A, 0x70,
                                    0, 0, 0x3F, 0xE0, 0,    0,    0,    0,    0,    0}));
}

TEST(ChunkDataParser, EntryLayoutOfEachType) {
    struct Case {
        void (*add)(ChunkDataParser&);
        Bytes body;
    };
    // Each entry is a type letter, an underscore, the name and a zero byte, padded with zeros to a
    // multiple of four, followed by the value with its most significant byte first. A short takes
    // two value bytes plus two of padding. The long -2 therefore ends in FF FF FF FE, and
    // "l_abcde" with its zero fills exactly eight bytes. AddFloat is given a bit pattern, which is
    // written unchanged.
    const Case cases[] = {
        {[](ChunkDataParser& p) { p.AddLong("abcde", -2); },
         {1, 1, 1, 1, 'l', '_', 'a', 'b', 'c', 'd', 'e', 0, 0xFF, 0xFF, 0xFF, 0xFE}},
        {[](ChunkDataParser& p) { p.AddShort("abcdef", -2); },
         {1, 1, 1, 1, 's', '_', 'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 0, 0, 0xFF, 0xFE, 0, 0}},
        {[](ChunkDataParser& p) { p.AddFloat("x", 0x3F800000u); },
         {1, 1, 1, 1, 'f', '_', 'x', 0, 0x3F, 0x80, 0, 0}},
        {[](ChunkDataParser& p) { p.AddDouble("", -2.0); },
         {1, 1, 1, 1, 'd', '_', 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ChunkDataParser parser;
        c.add(parser);
        // GetBodySize includes the marker.
        EXPECT_EQ(parser.GetBodySize(), int32_t(c.body.size()));
        EXPECT_EQ(Written(parser).Body(), c.body);
    }
}

TEST(ChunkDataParser, ReadsBackWhatItWrote) {
    ChunkDataParser writer;
    writer.AddDouble("0djp", 0.25);
    writer.AddLong("mode", -123456);
    writer.AddFloat("flt", 0x40490FDBu);
    writer.AddShort("shrt", -300);
    writer.AddDouble("1djp", -1e300);
    ChunkBuffer buffer = Written(writer);
    // The product ID is changed after writing, to show that GetHeaderLong reports the record's
    // header field and not anything held in the body.
    buffer.Record()->fProductID = 7;

    ChunkDataParser reader;
    EXPECT_EQ(reader.ParseChunk(buffer.Record()), 0);
    EXPECT_EQ(reader.GetHeaderLong(), 7);
    // Entries keep the order in which they were written.
    ASSERT_EQ(reader.GetCount(), 5u);
    const char* names[] = {"0djp", "mode", "flt", "shrt", "1djp"};
    const ChunkDataParser::EType types[] = {ChunkDataParser::kDouble, ChunkDataParser::kLong,
                                            ChunkDataParser::kFloat, ChunkDataParser::kShort,
                                            ChunkDataParser::kDouble};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(reader.GetName(i), names[i]);
        EXPECT_EQ(reader.GetType(i), types[i]);
    }
    double d = 0;
    int32_t l = 0;
    float f = 0;
    int16_t s = 0;
    EXPECT_TRUE(reader.GetDouble("0djp", &d));
    EXPECT_EQ(d, 0.25);
    EXPECT_TRUE(reader.GetLong("mode", &l));
    EXPECT_EQ(l, -123456);
    // The float comes back as the value whose bits were passed to AddFloat.
    EXPECT_TRUE(reader.GetFloat("flt", &f));
    EXPECT_EQ(f, 3.14159274f);
    EXPECT_TRUE(reader.GetShort("shrt", &s));
    EXPECT_EQ(s, -300);
    EXPECT_TRUE(reader.GetDouble("1djp", &d));
    EXPECT_EQ(d, -1e300);
    // Writing the parsed entries again reproduces the original body byte for byte.
    EXPECT_EQ(Written(reader).Body(), buffer.Body());
}

TEST(ChunkDataParser, LookupByNameAndType) {
    ChunkDataParser parser;
    parser.AddDouble("a", 1.0);
    parser.AddLong("b", 2);
    parser.AddDouble("c", 3.0);
    double d = 0;
    int32_t l = 0;
    // Lookups need both a matching name and a matching type: b is a long, so GetDouble fails, and
    // a is a double, so GetLong fails.
    EXPECT_FALSE(parser.GetDouble("absent", &d));
    EXPECT_FALSE(parser.GetDouble("b", &d));
    EXPECT_FALSE(parser.GetLong("a", &l));
    EXPECT_TRUE(parser.GetDouble("c", &d));
    EXPECT_EQ(d, 3.0);
    EXPECT_TRUE(parser.GetDouble("a", &d));  // found after wrapping round
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(parser.GetDouble("a", &d));  // the cursor itself
    // SetDouble follows the same name-and-type rule and changes only an existing double entry.
    EXPECT_TRUE(parser.SetDouble("c", 4.5));
    EXPECT_FALSE(parser.SetDouble("b", 4.5));
    EXPECT_FALSE(parser.SetDouble("z", 4.5));
    EXPECT_TRUE(parser.GetDouble("c", &d));
    EXPECT_EQ(d, 4.5);
    // Reset empties the list and returns the header value to -1.
    parser.Reset();
    EXPECT_EQ(parser.GetCount(), 0u);
    EXPECT_EQ(parser.GetHeaderLong(), -1);
    EXPECT_FALSE(parser.GetDouble("c", &d));
}

TEST(ChunkDataParser, BodyWithoutMarkerOrTooShortReadsNothing) {
    // Bodies that are empty, shorter than the marker, carry a different marker, or hold the marker
    // alone all yield success with no entries.
    const Bytes bodies[] = {
        {},
        {1, 1, 1},
        {1, 1, 1, 2, 'l', '_', 'x', 0, 0, 0, 0, 1},
        {1, 1, 1, 1},
    };
    for (const Bytes& body : bodies) {
        ChunkBuffer buffer = WithBody(body);
        ChunkDataParser parser;
        // The entry added first shows that parsing discards earlier contents even when nothing is
        // read.
        parser.AddLong("old", 1);
        EXPECT_EQ(parser.ParseChunk(buffer.Record(), buffer.bytes.size()), 0);
        EXPECT_EQ(parser.GetCount(), 0u);
        // The header value comes from the record's product ID, which WithBody sets to 1.
        EXPECT_EQ(parser.GetHeaderLong(), 1);
    }
    ChunkBuffer negative = WithBody({});
    // A size field below the 56-byte header leaves no body to read; the call without a length
    // still succeeds with no entries.
    negative.Record()->fSize = 12;
    ChunkDataParser parser;
    EXPECT_EQ(parser.ParseChunk(negative.Record()), 0);
    EXPECT_EQ(parser.GetCount(), 0u);
}

TEST(ChunkDataParser, MalformedEntriesStopTheReading) {
    // One well-formed long named ok with value 9 precedes each bad tail, so every case checks that
    // entries read before the error are kept.
    const Bytes good = {'l', '_', 'o', 'k', 0, 0, 0, 0, 0, 0, 0, 9};
    struct Case {
        const char* what;
        Bytes tail;
    };
    const Case cases[] = {
        {"unknown tag", {'x', '_', 'a', 0, 0, 0, 0, 1}},
        {"tag without its separator", {'d', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"padding where an entry should be", {0, 0, 0, 0}},
        {"value cut short", {'d', '_', 'a', 0, 0x3F, 0xF0, 0, 0}},
        {"value missing", {'l', '_', 'a', 'b', 'c', 0}},
        {"name without its zero byte", {'l', '_', 'a', 'b'}},
        {"name of 255 bytes without a zero byte", Bytes(300, 'l')},
    };
    for (const Case& c : cases) {
        Bytes body = {1, 1, 1, 1};
        body.insert(body.end(), good.begin(), good.end());
        body.insert(body.end(), c.tail.begin(), c.tail.end());
        ChunkBuffer buffer = WithBody(body);
        ChunkDataParser parser;
        // The streamed text labels a failed expectation with its case.
        EXPECT_EQ(parser.ParseChunk(buffer.Record(), buffer.bytes.size()), -7401) << c.what;
        ASSERT_EQ(parser.GetCount(), 1u) << c.what;
        int32_t value = 0;
        EXPECT_TRUE(parser.GetLong("ok", &value));
        EXPECT_EQ(value, 9);
    }
}

TEST(ChunkDataParser, ReadsNoFurtherThanTheRecord) {
    ChunkDataParser writer;
    writer.AddLong("abc", 5);
    writer.AddLong("def", 6);
    ChunkBuffer full = Written(writer);
    // The header claims more than the host handed over: only what is there is read.
    ChunkBuffer cut(full.bytes.size() - 4);
    std::copy(full.bytes.begin(), full.bytes.end() - 4, cut.bytes.begin());
    ChunkDataParser reader;
    // Each long entry here takes 12 bytes, so cutting 4 bytes truncates the second value; the
    // first entry is kept and -7401 is returned.
    EXPECT_EQ(reader.ParseChunk(cut.Record(), cut.bytes.size()), -7401);
    EXPECT_EQ(reader.GetCount(), 1u);
    // A length of 40, less than the header, is refused and clears the entry read before.
    EXPECT_EQ(reader.ParseChunk(cut.Record(), 40), -7401);
    EXPECT_EQ(reader.GetCount(), 0u);
    // A null record is refused as well.
    EXPECT_EQ(reader.ParseChunk(nullptr), -7401);
}

TEST(ChunkDataParser, ArbitraryBodiesNeverReadPastTheRecord) {
    // A fixed seed makes the random bodies the same on every run; only the top eight bits of each
    // state are used.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 24;
    };
    // The alphabet mixes type letters, the separator, a name letter, zero and other bytes, so
    // partial entries are common.
    const unsigned char alphabet[] = {'d', 'l', 'f', 's', '_', 'a', 0, 1, 0xFF};
    for (int round = 0; round < 2000; ++round) {
        Bytes body = {1, 1, 1, 1};
        const size_t length = next() % 64;
        for (size_t i = 0; i < length; ++i) body.push_back(alphabet[next() % sizeof alphabet]);
        ChunkBuffer buffer = WithBody(body);
        ChunkDataParser parser;
        const int32_t status = parser.ParseChunk(buffer.Record(), buffer.bytes.size());
        EXPECT_TRUE(status == 0 || status == -7401);
        // The smallest entry takes 8 bytes (tag, separator and zero byte padded to four, plus a
        // 4-byte value), so length bytes after the marker can hold at most length / 8 entries.
        EXPECT_LE(parser.GetCount(), length / 8 + 1);
    }
}

TEST(ChunkDataParser, WriteRefusesMissingOrSmallRecords) {
    ChunkDataParser parser;
    parser.AddDouble("0djp", 0.5);
    // Neither a null record nor a 70-byte record, short of the 76 bytes needed, is written to.
    EXPECT_EQ(parser.WriteChunk(nullptr), -333);
    ChunkBuffer small(70);
    EXPECT_EQ(parser.WriteChunk(small.Record(), small.bytes.size()), -333);
    // The small record keeps all its 0xCC bytes, so a refused write touches nothing.
    EXPECT_EQ(small.bytes, Bytes(70, 0xCC));
}
