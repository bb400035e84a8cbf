// Every effect library as a host sees it, checked against the effect's catalogue table: counts,
// flags, id, names, vendor strings, programs and their names, parameter names and labels, and the
// accumulating process of each interface.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "LibraryPaths.h"
#include "TestHost.h"

namespace {

// Runs once per library path: SetUp loads the library, opens one instance and finds its catalogue
// entry by the effect name it reports, and any ASSERT failure there ends the test before its body
// runs.
class LibraryTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Resets the shared host state so settings made by an earlier test never reach this one.
        TheHost() = HostState();
        library.reset(new CHostedLibrary(GetParam()));
        ASSERT_TRUE(library->IsLoaded());
        e = library->Open();
        ASSERT_NE(e, nullptr);
        table = FindEffectByName(TextOf(e, effGetEffectName).c_str());
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override {
        // e stays null when Open failed in SetUp, so only an opened instance is closed.
        if (e) Close(e);
    }
    // 2300 is the version the record check expects from libraries whose catalogue entry is marked
    // 32-bit.
    bool Is23() const { return Dispatch(e, effGetVstVersion) == 2300; }

    std::unique_ptr<CHostedLibrary> library;
    AEffect* e = nullptr;
    const EffectTable* table = nullptr;
};

TEST_P(LibraryTest, RecordMatchesTheCatalogue) {
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->numPrograms, table->presets.count);
    EXPECT_EQ(e->numParams, table->knobs.count);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsHasVu);  // no central installed here
    EXPECT_EQ(e->uniqueID, table->id);
    EXPECT_EQ(Dispatch(e, effGetVstVersion), table->vst32Bit ? 2300 : 2400);
    EXPECT_EQ(TextOf(e, effGetProductString), table->displayName);
    EXPECT_EQ(TextOf(e, effGetVendorString), "Tidemar, Inc.");
    EXPECT_EQ(Dispatch(e, effGetVendorVersion), 1000);
    EXPECT_EQ(Dispatch(e, effGetPlugCategory), 1);
    EXPECT_EQ(Dispatch(e, effCanDo, 0, 0, const_cast<char*>("receiveVstMidiEvent")), 0);
    EXPECT_EQ(Dispatch(e, effGetChunk, 0, 0, nullptr), 0);
}

TEST_P(LibraryTest, ProgramsAndParameters) {
    EXPECT_EQ(Dispatch(e, effGetProgram), 0);
    for (int k = 0; k < table->knobs.count; ++k) {
        // Exact equality: the instance was just opened, so program 0's stored values must come
        // back unchanged.
        EXPECT_EQ(e->getParameter(e, k), table->presets[0].values[k]) << k;
        EXPECT_EQ(TextOf(e, effGetParamName, k), table->knobs[k].name);
        EXPECT_EQ(TextOf(e, effGetParamLabel, k), table->knobs[k].label);
        EXPECT_LT(TextOf(e, effGetParamDisplay, k).size(), 24u);
    }
    for (int p = 0; p < table->presets.count; ++p)
        EXPECT_EQ(TextOf(e, effGetProgramNameIndexed, p), table->presets[p].name);
    // An index one past the last program must return 0 and leave the caller's buffer as it was.
    char untouched[24] = "untouched";
    EXPECT_EQ(Dispatch(e, effGetProgramNameIndexed, table->presets.count, 0, untouched), 0);
    EXPECT_STREQ(untouched, "untouched");

    const int last = table->presets.count - 1;
    // Selecting the last program first makes the next check meaningful: an accepted out-of-range
    // set would move the reported program away from it.
    Dispatch(e, effSetProgram, 0, last);
    Dispatch(e, effSetProgram, 0, table->presets.count);  // outside the list: ignored
    EXPECT_EQ(Dispatch(e, effGetProgram), last);
    for (int k = 0; k < table->knobs.count; ++k)
        EXPECT_EQ(e->getParameter(e, k), table->presets[last].values[k]);

    if (table->knobs.count > 0) {
        // 0.375 is exactly representable as a float, so an exact comparison is fair.
        e->setParameter(e, 0, 0.375f);
        EXPECT_EQ(e->getParameter(e, 0), 0.375f);
    }
}

TEST_P(LibraryTest, AccumulatingProcessAddsOnlyOn23) {
    Dispatch(e, effMainsChanged, 0, 1);
    float in[2][256], out[2][256];
    for (int i = 0; i < 256; ++i) {
        in[0][i] = 0.5f * std::sin(0.05f * i);
        in[1][i] = 0.5f * std::sin(0.031f * i);
        out[0][i] = out[1][i] = 0.25f;
    }
    float* inputs[2] = {in[0], in[1]};
    float* outputs[2] = {out[0], out[1]};
    e->process(e, inputs, outputs, 256);
    // Only 2.3 libraries accumulate; others must leave the 0.25 prefill untouched.
    if (!Is23()) {
        for (int i = 0; i < 256; ++i) EXPECT_EQ(out[0][i], 0.25f);
        return;
    }
    // A second, fresh instance renders the same block replacing: the first one's output is that
    // plus the 0.25 the buffers held.
    AEffect* twin = library->Open();
    Dispatch(twin, effMainsChanged, 0, 1);
    float ref[2][256];
    float* refs[2] = {ref[0], ref[1]};
    twin->processReplacing(twin, inputs, refs, 256);
    Close(twin);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            EXPECT_NEAR(out[c][i], ref[c][i] + 0.25f, 1e-6f) << c << " " << i;
}

// Renders 8 blocks of a test signal through a fresh instance in program 0, separate buffers or in
// place, and returns the left channel of the last block.
std::vector<float> Render(CHostedLibrary& library, bool inPlace) {
    // No sample rate is set, so every render uses whatever the library starts with.
    AEffect* e = library.Open();
    Dispatch(e, effSetBlockSize, 0, 256);
    Dispatch(e, effMainsChanged, 0, 1);
    std::vector<float> inL(256), inR(256), outL(256), outR(256);
    for (int block = 0; block < 8; ++block) {
        for (int i = 0; i < 256; ++i) {
            // Uses the running frame index so the sine continues smoothly across the 8 blocks.
            const int n = block * 256 + i;
            inL[i] = 0.5f * std::sin(0.05f * n);
            inR[i] = 0.4f * std::sin(0.021f * n);
        }
        float* inputs[2] = {inL.data(), inR.data()};
        float* outputs[2] = {outL.data(), outR.data()};
        // In place the input arrays are also the outputs, so the result lands in inL.
        e->processReplacing(e, inputs, inPlace ? inputs : outputs, 256);
    }
    Close(e);
    return inPlace ? inL : outL;
}

TEST_P(LibraryTest, InPlaceGivesTheSameResult) {
    const std::vector<float> first = Render(*library, false);
    // Two separate-buffer renders must agree first; otherwise an in-place mismatch would prove
    // nothing.
    if (first != Render(*library, false)) GTEST_SKIP() << "output varies from instance to instance";
    EXPECT_EQ(Render(*library, true), first);
}

// "Z:/.../twins/Tidemar Delay.dll" -> "twins_TidemarDelay".
std::string LibraryName(const ::testing::TestParamInfo<const char*>& info) {
    // Traced on the example above: the substring starts after the second-to-last separator and
    // stops 4 characters before the end, dropping ".dll"; letters and digits are kept, the
    // separator becomes '_' and the space is dropped. Assumes at least two separators and a
    // 4-character extension.
    std::string path = info.param;
    const size_t file = path.find_last_of("/\\");
    const size_t folder = path.find_last_of("/\\", file - 1);
    std::string name;
    for (char c : path.substr(folder + 1, path.size() - folder - 5)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        if (c == '/' || c == '\\') name += '_';
    }
    return name;
}

// gtest names each instance with LibraryName, so those names must contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Libraries, LibraryTest, ::testing::ValuesIn(kLibraryPaths), LibraryName);

}  // namespace
