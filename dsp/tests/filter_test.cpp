// The filter object model: parameters, programs, COM identity, copying.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "FixtureFilters.h"
#include "Unknown.h"

// Parameter 0 (scale) defaults to 1 and parameter 1 (offset) to 0; indices outside 0..1 read back
// 0 rather than failing.
TEST(Filter, NewFilterAnswersItsCountsAndDefaults) {
    CFixtureAffine f;
    EXPECT_EQ(f.GetNumParams(), 2);
    EXPECT_FLOAT_EQ(f.GetParameter(0), 1.0f);
    EXPECT_FLOAT_EQ(f.GetParameter(1), 0.0f);
    EXPECT_EQ(f.GetParameter(-1), 0.0f);
    EXPECT_EQ(f.GetParameter(2), 0.0f);
    EXPECT_EQ(f.GetSampleRate(), 48000);
    EXPECT_EQ(f.GetBlockSizeValue(), 512);
    EXPECT_EQ(f.GetNumChannels(), 2);
    EXPECT_STREQ(f.GetTypeName(), "CFilter");
    // The ID packs the four characters high byte first.
    EXPECT_EQ(f.GetID(), ('T' << 24) | ('D' << 16) | ('f' << 8) | 'x');
}

// The bare base class has no parameters and no ID: GetParameterName leaves the buffer as it was,
// Reset and Process return false without writing, and Clone and Create return null.
TEST(Filter, BaseClassDefaults) {
    CFilter f;
    char text[64] = "untouched";
    f.GetName(text);
    EXPECT_STREQ(text, "Stinkin' no name filter");
    std::strcpy(text, "untouched");
    f.GetParameterName(0, text);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(f.GetID(), 0);
    EXPECT_FALSE(f.Reset());
    float a[4] = {1, 2, 3, 4};
    float* io[2] = {a, nullptr};
    EXPECT_FALSE(f.Process(io, io, 4, false));
    EXPECT_EQ(a[3], 4.0f);
    EXPECT_EQ(f.Clone(), nullptr);
    EXPECT_EQ(f.Create(), nullptr);
}

// A value of 2.5, outside 0..1, is stored as is and reaches scale; updates counts Update calls, so
// one set adds exactly one.
TEST(Filter, SetParameterStoresUnclampedAndUpdates) {
    CFixtureAffine f;
    const int before = f.updates;
    f.SetParameter(0, 2.5f);
    EXPECT_FLOAT_EQ(f.GetParameter(0), 2.5f);
    EXPECT_FLOAT_EQ(f.scale, 2.5f);
    EXPECT_EQ(f.updates, before + 1);
    f.SetParameter(7, 1.0f);  // out of range: ignored, Update still runs
    EXPECT_EQ(f.GetParameter(7), 0.0f);
}

// Program names keep at most 23 characters. SetProgram copies the program's values into the
// parameters and calls Update.
TEST(Filter, ProgramsStoreSelectAndRename) {
    CFixtureAffine f;
    char text[32];
    EXPECT_EQ(f.AddProgram("A name far longer than twenty-three"), 0);
    ASSERT_EQ(f.GetNumPrograms(), 1);
    ASSERT_TRUE(f.GetProgramName(0, text));
    EXPECT_STREQ(text, "A name far longer than ");  // 23 characters
    EXPECT_EQ(f.GetProgramValue(0, 0), 0.0f);       // new programs hold zeros
    EXPECT_EQ(f.GetProgramValue(0, 1), 0.0f);

    EXPECT_EQ(f.AddProgram("Second"), 1);
    EXPECT_TRUE(f.SetProgramValue(1, 0, 0.25f));
    EXPECT_TRUE(f.SetProgramValue(1, 9, 0.5f));  // index ignored, program valid
    EXPECT_FALSE(f.SetProgramValue(2, 0, 0.5f));
    f.SetProgram(1);
    EXPECT_EQ(f.GetCurrentProgram(), 1);
    EXPECT_FLOAT_EQ(f.GetParameter(0), 0.25f);
    EXPECT_FLOAT_EQ(f.scale, 0.25f);

    // Out of range: nothing changes, not even the program number.
    f.SetProgram(2);
    f.SetProgram(-1);
    EXPECT_EQ(f.GetCurrentProgram(), 1);
    EXPECT_FLOAT_EQ(f.GetParameter(0), 0.25f);

    // The current program's name is held apart from the list: renaming it leaves program 1 as
    // "Second" until StoreProgram copies the current values and this name into that slot.
    f.SetCurrentProgramName("Renamed");
    f.GetCurrentProgramName(text);
    EXPECT_STREQ(text, "Renamed");
    f.GetProgramName(1, text);
    EXPECT_STREQ(text, "Second");
    EXPECT_FALSE(f.GetProgramName(5, text));

    f.SetParameter(0, 0.75f);
    f.StoreProgram(1);
    EXPECT_FLOAT_EQ(f.GetProgramValue(1, 0), 0.75f);
    f.GetProgramName(1, text);
    EXPECT_STREQ(text, "Renamed");

    // Deleting program 0 shifts the rest down, so the former program 1 is now index 0.
    f.DeleteProgram(0);
    ASSERT_EQ(f.GetNumPrograms(), 1);
    f.GetProgramName(0, text);
    EXPECT_STREQ(text, "Renamed");

    // SetProgramData sets a program's name and all its values from an array of one value per
    // parameter; index 1 no longer exists, so it and SetProgramNameAt fail.
    const float values[2] = {0.1f, 0.2f};
    EXPECT_TRUE(f.SetProgramData(0, "Data", values));
    EXPECT_FLOAT_EQ(f.GetProgramValue(0, 1), 0.2f);
    EXPECT_FALSE(f.SetProgramData(1, "Data", values));
    EXPECT_FALSE(f.SetProgramNameAt(1, "x"));

    // Growing the list fills new slots with the name "Init" and zero values.
    f.SetNumPrograms(3);
    ASSERT_EQ(f.GetNumPrograms(), 3);
    f.GetProgramName(2, text);
    EXPECT_STREQ(text, "Init");
    EXPECT_EQ(f.GetProgramValue(2, 1), 0.0f);
}

// The filter answers the effect, object and standard unknown IDs, each success adding a reference,
// so three queries take the count from 1 to 4.
TEST(Filter, QueryInterfaceAcceptsItsThreeIdsOnly) {
    CFixtureAffine* f = new CFixtureAffine;
    // out starts non-null so a refused query can be seen clearing it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(f->QueryInterface(IID_IAudioEffect, &out), 0);
    EXPECT_EQ(out, static_cast<IAudioEffect*>(f));
    EXPECT_EQ(f->GetRefCount(), 2);
    EXPECT_EQ(f->QueryInterface(IID_IObject, &out), 0);
    EXPECT_EQ(f->QueryInterface(IID_IUnknownStd, &out), 0);
    EXPECT_EQ(f->GetRefCount(), 4);

    const GUID other = {
        0xA21D7831, 0xE258, 0x4666, {0xA9, 0xBC, 0x19, 0x90, 0xB0, 0xBC, 0xAF, 0x33}};
    EXPECT_EQ(f->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(f->GetRefCount(), 4);

    // Each Release returns the remaining count; the fourth frees the heap object, so f is not
    // touched afterwards.
    EXPECT_EQ(f->Release(), 3u);
    EXPECT_EQ(f->Release(), 2u);
    EXPECT_EQ(f->Release(), 1u);
    EXPECT_EQ(f->Release(), 0u);  // destroyed (the sanitizer build checks no leak or double free)
}

namespace {

// The smallest object with what a subclass must give: Create and OnNotify.
class CFixtureObject : public CUnknown {
public:
    explicit CFixtureObject(int* destroyed) : m_destroyed(destroyed) {}
    ~CFixtureObject() override { ++*m_destroyed; }
    IObject* Create() override { return new CFixtureObject(m_destroyed); }
    void OnNotify(int) override {}
    using CUnknown::SetTypeName;

private:
    int* m_destroyed;
};

static_assert(std::is_abstract<CUnknown>::value, "Create and OnNotify are left to subclasses");
static_assert(std::is_base_of<CSource, CUnknown>::value &&
                  std::is_base_of<IObject, CUnknown>::value,
              "CUnknown is an IObject and a CSource");
static_assert(std::is_base_of<CSource, CFilter>::value &&
                  std::is_base_of<IAudioEffect, CFilter>::value,
              "CFilter is an IAudioEffect and a CSource");

}  // namespace

// A new object has an empty type name and one reference; SetTypeName keeps at most 31 characters,
// and only the object and standard unknown IDs are answered, both with the IObject pointer.
TEST(Unknown, NameReferenceCountAndIdentity) {
    int destroyed = 0;
    CFixtureObject* object = new CFixtureObject(&destroyed);
    EXPECT_STREQ(object->GetTypeName(), "");
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->Clone(), nullptr);
    object->SetTypeName("An object type name of forty characters");
    EXPECT_STREQ(object->GetTypeName(), "An object type name of forty ch");  // 31 characters

    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IObject, &out), 0);
    EXPECT_EQ(out, static_cast<IObject*>(object));
    out = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IUnknownStd, &out), 0);
    EXPECT_EQ(out, static_cast<IObject*>(object));
    EXPECT_EQ(object->GetRefCount(), 3);
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IAudioEffect, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->GetRefCount(), 3);

    // Create returns a separate object with its own count of 1, so one Release destroys it and
    // leaves the original alive.
    IObject* made = object->Create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Release(), 0u);
    EXPECT_EQ(destroyed, 1);

    // The two successful queries left the count at 3, so AddRef gives 4.
    EXPECT_EQ(object->AddRef(), 4u);
    for (TDRefCount left : {3u, 2u, 1u}) EXPECT_EQ(object->Release(), left);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(object->Release(), 0u);  // the last release destroys it
    EXPECT_EQ(destroyed, 2);
}

// Clone copies stream settings, parameter values (scale follows, so Update ran) and the current
// program name, but not the program list.
TEST(Filter, CopyFromCopiesValuesAndStreamButNotPrograms) {
    CFixtureAffine a;
    a.SetSampleRate(96000);
    a.SetBlockSize(64);
    a.SetNumChannels(1);
    a.SetParameter(0, 0.3f);
    a.AddProgram("P");
    a.SetCurrentProgramName("Current");

    CFixtureAffine* b = static_cast<CFixtureAffine*>(a.Clone());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetSampleRate(), 96000);
    EXPECT_EQ(b->GetBlockSizeValue(), 64);
    EXPECT_EQ(b->GetNumChannels(), 1);
    EXPECT_FLOAT_EQ(b->GetParameter(0), 0.3f);
    EXPECT_FLOAT_EQ(b->scale, 0.3f);
    EXPECT_EQ(b->GetNumPrograms(), 0);
    char text[32];
    b->GetCurrentProgramName(text);
    EXPECT_STREQ(text, "Current");
    b->Delete();
}

// Setting the sample rate calls Update at once.
TEST(Filter, SampleRateChangeRecomputesAtOnce) {
    CFixtureAffine f;
    const int before = f.updates;
    f.SetSampleRate(44100);
    EXPECT_EQ(f.GetSampleRate(), 44100);
    EXPECT_GT(f.updates, before);
}

// A program starts named "Init" with no values; AppendValue adds a zero, and when RemoveLastValue
// brings the count to 0 the storage is null. Assign copies count, values and name.
TEST(FilterProgram, ValueOperations) {
    FilterProgram p;
    EXPECT_STREQ(p.GetName(), "Init");
    p.Resize(2);
    p.SetValue(1, 0.5f);
    EXPECT_TRUE(p.AppendValue());
    EXPECT_EQ(p.GetCount(), 3);
    EXPECT_FLOAT_EQ(p.GetValue(1), 0.5f);
    EXPECT_EQ(p.GetValue(2), 0.0f);
    p.RemoveLastValue();
    p.RemoveLastValue();
    EXPECT_EQ(p.GetCount(), 1);
    p.RemoveLastValue();
    EXPECT_EQ(p.GetCount(), 0);
    EXPECT_EQ(p.Values(), nullptr);

    FilterProgram q;
    q.Resize(3);
    q.SetValue(2, 7.0f);
    q.SetName("Q");
    p.Assign(q);
    EXPECT_EQ(p.GetCount(), 3);
    EXPECT_FLOAT_EQ(p.GetValue(2), 7.0f);
    EXPECT_STREQ(p.GetName(), "Q");
}
