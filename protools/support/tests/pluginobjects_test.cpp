/*
 * Tests the plug-in support objects, each through its public calls. CSet is checked as a 1-based,
 * ordered set of pointers with live-set statistics, and name entries are read against a capacity.
 * CVoidPtrMap is checked for keyed lookup and its text dump, the word block builder for its word
 * layout, and CSmartStructure for its packed field offsets. CPlugInData is driven through a fake
 * host engine: the PlugInDataTest fixture resets the host services around each test and sends host
 * callbacks to that engine, whose describe hook hands the data a host-side copy of its fields.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FakeHostEngine.h"
#include "HostServices.h"
#include "PlugInData.h"
#include "PlugInNames.h"
#include "PlugInSet.h"
#include "VoidPtrMap.h"
#include "WordBlock.h"

// Positions are 1-based: GetAt(1) is the first element, and both 0 and anything past Count give
// null. Adding &a a second time is ignored, so the order stays a, b, c.
TEST(PlugInSet, KeepsInsertionOrderWithoutDuplicates) {
    int a = 0, b = 0, c = 0;
    CSet<int> set;
    set.Add(&a);
    set.Add(&b);
    set.Add(&a);
    set.Add(&c);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.GetAt(1), &a);
    EXPECT_EQ(set.GetAt(3), &c);
    EXPECT_EQ(set.GetAt(0), nullptr);
    EXPECT_EQ(set.GetAt(4), nullptr);
    // The second Remove of &b does nothing; c moves up from position 3 to 2.
    set.Remove(&b);
    set.Remove(&b);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.GetAt(2), &c);
    EXPECT_FALSE(set.Contains(&b));

    CSet<int> other;
    other.Add(&b);
    other.Add(&a);
    // AddAll appends only the elements not yet present: other holds b, a, and a is already in the
    // set, so only b is added, at position 3.
    set.AddAll(other);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.GetAt(3), &b);
    // Assign replaces the contents and takes other's order, b then a.
    set.Assign(other);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.GetAt(1), &b);
    EXPECT_EQ(set.GetAt(2), &a);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.GetAt(1), nullptr);
}

TEST(PlugInSet, CountsLiveSetsAndTheirMaximum) {
    // Counts are taken relative to before, so sets alive elsewhere in the program do not change
    // the result.
    const int32_t before = CSetBase::GetLiveSets();
    {
        CSet<int> first, second, third;
        EXPECT_EQ(CSetBase::GetLiveSets(), before + 3);
    }
    EXPECT_EQ(CSetBase::GetLiveSets(), before);
    // The maximum is a high-water mark: it still reads at least before + 3 after the three sets
    // are gone.
    EXPECT_GE(CSetBase::GetStatistics().maximum, before + 3);
    EXPECT_STREQ(CSetBase::GetStatistics().name, "Maximum # of CSet<T>");
}

// DeleteAll deletes the pointed-to strings as well as emptying the set.
TEST(PlugInSet, DeleteAllDeletesTheElements) {
    CSet<std::string> set;
    set.Add(new std::string("a"));
    set.Add(new std::string("b"));
    set.DeleteAll();  // the sanitizer build sees any leak
    EXPECT_EQ(set.Count(), 0);
}

TEST(PlugInNames, FirstNameShorterThanTheCapacity) {
    CSet<SNameEntry> names;
    names.Add(NewNameEntry("Master Volume"));
    names.Add(NewNameEntry("Volume"));
    names.Add(NewNameEntry("Vol"));
    char storage[64];
    SNameEntry into{0, storage, {0}};
    struct Case {
        int32_t capacity;
        const char* expected;
    };
    // ReadName takes the first entry strictly shorter than the capacity: 31 gives "Master Volume"
    // (13 characters), while 13 skips it and gives "Volume". When no entry is shorter, the last
    // one is cut to capacity characters: 3 keeps "Vol" and 2 gives "Vo".
    for (const Case& c : {Case{31, "Master Volume"}, Case{13, "Volume"}, Case{7, "Volume"},
                          Case{4, "Vol"}, Case{3, "Vol"}, Case{2, "Vo"}}) {
        into.capacity = c.capacity;
        ReadName(names, &into);
        EXPECT_STREQ(storage, c.expected) << c.capacity;
    }
    // NewNameEntry caps the text at 63 characters and points text at the entry's own storage.
    SNameEntry* longName = NewNameEntry(std::string(100, 'x').c_str());
    EXPECT_EQ(std::strlen(longName->text), 63u);
    EXPECT_EQ(longName->text, longName->storage);
    names.Add(longName);
    names.DeleteAll();
}

TEST(VoidPtrMap, FindSetEraseAndDump) {
    CVoidPtrMap map;
    int a = 0, b = 0;
    // An absent key finds null. Setting key 5 twice replaces its value, so the count is 2 for keys
    // 5 and -1, and a null value is stored like any other.
    EXPECT_EQ(map.Find(5), nullptr);
    map.Set(5, &a);
    map.Set(5, &b);
    map.Set(-1, nullptr);
    EXPECT_EQ(map.Find(5), &b);
    EXPECT_EQ(map.Count(), 2);
    map.Erase(5);
    EXPECT_EQ(map.Find(5), nullptr);

    // Dump writes a header with the map's address, then one line per item. After key 5 is erased,
    // only -1 is left, printed in decimal and as its 32-bit hex form.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    map.Dump(out);
    std::rewind(out);
    char text[256] = {0};
    std::fread(text, 1, sizeof text - 1, out);
    std::fclose(out);
    char header[64];
    std::snprintf(header, sizeof header, "Dumping CVoidPtrMap  0x%08X\n",
                  unsigned(uintptr_t(&map)));
    EXPECT_EQ(std::string(text),
              std::string(header) + " item:  key: -1 (0xffffffff)  value: 0 (0x0)\n");
}

TEST(WordBlock, FinishCopiesTheWords) {
    CWordBlockBuilder builder;
    builder.AppendWord(1);
    builder.AppendWord(-2);
    // Finish hands back the words appended so far, at 4 bytes each. -2 is kept as its 32-bit
    // two's-complement word.
    const SWordBlock& block = builder.Finish();
    EXPECT_EQ(block.sizeInBytes, 8u);
    EXPECT_EQ(block.words[0], 1u);
    EXPECT_EQ(block.words[1], 0xFFFFFFFEu);
    int x = 0;
    // The builder keeps its words after Finish. A pointer takes sizeof(void*)/4 words, low word
    // first, so a 64-bit build grows the block from 8 to 16 bytes.
    builder.AppendPointer(&x);
    const SWordBlock& again = builder.Finish();
    const size_t pointerWords = sizeof(void*) / 4;
    EXPECT_EQ(again.sizeInBytes, 8u + 4 * pointerWords);
    uintptr_t pointer = 0;
    for (size_t i = 0; i < pointerWords; ++i) pointer |= uintptr_t(again.words[2 + i]) << (32 * i);
    EXPECT_EQ(pointer, uintptr_t(&x));
}

TEST(SmartStructure, FieldOffsetsWithoutAlignment) {
    CSmartStructure structure;
    // Constructing a CSmartStructure makes it the current structure.
    EXPECT_EQ(GetCurrentStructure(), &structure);
    int32_t d = -1, l = -1, b = -1, f = -1;
    // Fields are laid end to end with no padding: the double takes 8 bytes at 0, the long 4 at 8,
    // the byte 1 at 12 and the float 4 at 13, for a length of 17.
    structure.DeclareDouble(&d);
    structure.DeclareLong(&l);
    structure.DeclareByte(&b);
    structure.DeclareFloat(&f);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(l, 8);
    EXPECT_EQ(b, 12);
    EXPECT_EQ(f, 13);
    EXPECT_EQ(structure.GetLength(), 17);
    EXPECT_EQ(structure.GetDouble(0), 0.0);
    int value = 0;
    EXPECT_EQ(structure.PassThrough(&value), &value);
}

class PlugInDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostServices();
        SetHostCallbackProc(&CFakeHostEngine::ComponentCallback);
    }
    void TearDown() override { ResetHostServices(); }
    CFakeHostEngine engine;
};

TEST_F(PlugInDataTest, ValuesInTheLocalAndTheHostCopy) {
    CPlugInData data;
    int32_t d, l, p;
    data.DeclareDouble(&d);
    data.DeclareLong(&l);
    data.DeclarePointer(&p);
    EXPECT_EQ(data.GetLong(l), 0);
    EXPECT_EQ(data.GetDouble(d), 0.0);
    data.SetLong(l, 42);
    data.SetDouble(d, 2.5);
    EXPECT_EQ(data.GetLong(l), 42);
    // Offsets past the length read 0, and a write there is accepted without throwing.
    EXPECT_EQ(data.GetLong(1000), 0);  // outside the length
    data.SetLong(1000, 1);

    // The host provides its copy while the data describes itself.
    unsigned char hostCopy[32] = {0};
    // The block checked here holds 1, 0 and the data length, then the address of a pointer slot,
    // low word first. Storing hostCopy into that slot gives the data its host copy.
    engine.service.onDescribe = [&](void* object, const uint32_t* block) {
        EXPECT_EQ(object, &data);
        EXPECT_EQ(block[0], 1u);
        EXPECT_EQ(block[1], 0u);
        EXPECT_EQ(block[2], uint32_t(data.GetLength()));
        uintptr_t address = 0;
        for (size_t i = 0; i < sizeof(void*) / 4; ++i)
            address |= uintptr_t(block[3 + i]) << (32 * i);
        *reinterpret_cast<void**>(address) = hostCopy;
    };
    // After Describe, the host copy is used both ways: the earlier 42 is copied into it, the 77
    // the host writes is read back, and SetDouble writes -1.0 into it.
    EXPECT_EQ(data.Describe(), 0);
    EXPECT_EQ(data.GetHostCopy(), hostCopy);
    int32_t copied = 0;
    std::memcpy(&copied, hostCopy + l, 4);
    EXPECT_EQ(copied, 42);
    const int32_t fromHost = 77;
    std::memcpy(hostCopy + l, &fromHost, 4);
    EXPECT_EQ(data.GetLong(l), 77);
    data.SetDouble(d, -1.0);
    double inHost = 0;
    std::memcpy(&inHost, hostCopy + d, 8);
    EXPECT_EQ(inHost, -1.0);

    ASSERT_GE(engine.service.calls.size(), 2u);
    EXPECT_EQ(engine.service.calls[0].operation, 0);
    EXPECT_EQ(engine.service.calls[0].kind, 8);
}

// With no declared fields, GetLong throws an int16_t code even at offset 0. Compare the quiet 0
// for offset 1000 above, where fields exist.
TEST_F(PlugInDataTest, NoFieldsNoValues) {
    CPlugInData data;
    try {
        data.GetLong(0);
        FAIL();
    } catch (int16_t code) {
        EXPECT_EQ(code, -9060);
    }
}
