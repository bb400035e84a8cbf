// The runner over its own two DLLs: relocation, imports by name and ordinal, TLS callbacks and
// DllMain, both calling conventions, a misaligned incoming stack, an exception inside the DLL,
// the runtime's rand and maths, the module functions, the registry, and an unimplemented import
// failing by name when called.
#include "Runner.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cmath>
#include <cstring>

#include "Pe32Files.h"

namespace {

class RunnerTest : public ::testing::Test {
protected:
    // The search folder is added before Load so the DLL's own imports, such as PE32ORDINALS.DLL,
    // can be found.
    static void SetUpTestSuite() {
        pe32::AddSearchFolder(PE32_SELFTEST_FOLDER);
        // The preferred base is taken first, so the loader must relocate.
        void* taken = mmap(reinterpret_cast<void*>(PE32_SELFTEST_BASE), 0x1000, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // A failed ASSERT here only leaves SetUpTestSuite, so module stays 0 and the relocation
        // test reports it.
        ASSERT_EQ(reinterpret_cast<uintptr_t>(taken), PE32_SELFTEST_BASE);
        module = pe32::Load(PE32_SELFTEST_DLL);
    }
    static void TearDownTestSuite() { pe32::Free(module); }

    // EXPECT rather than ASSERT, because this returns a value; a missing export is reported with
    // its name and 0 is returned.
    static uint32_t Fn(const char* name) {
        const uint32_t address = pe32::Export(module, name);
        EXPECT_NE(address, 0u) << name;
        return address;
    }
    // misalign defaults to 4, the offset at which the DLL measures its caller's stack as 12 bytes.
    static int32_t CallInt(const char* name, std::initializer_list<uint32_t> args,
                           int misalign = 4) {
        return static_cast<int32_t>(pe32::Call(Fn(name), args, misalign));
    }

    static pe32::Handle module;
};
pe32::Handle RunnerTest::module = 0;

TEST_F(RunnerTest, LoadsAtAnotherBaseThanThePreferredOneAndRelocates) {
    ASSERT_NE(module, 0u);
    EXPECT_EQ(pe32::PreferredBase(module), PE32_SELFTEST_BASE);
    EXPECT_NE(module, PE32_SELFTEST_BASE);
    // The DLL sums values through pointers that only work if relocation patched them: 3 + 5 + 7 +
    // 11 = 26.
    EXPECT_EQ(CallInt("SumThroughPointers", {}), 3 + 5 + 7 + 11);
}

TEST_F(RunnerTest, RunsTheTlsCallbacksBeforeDllMain) {
    const char* order =
        reinterpret_cast<const char*>(static_cast<uintptr_t>(pe32::Call(Fn("AttachOrder"), {})));
    // Each attach step leaves one mark in a string, so "TM" records the TLS callback's mark before
    // DllMain's.
    EXPECT_STREQ(order, "TM");
}

TEST_F(RunnerTest, BindsImportsByNameAndByOrdinal) {
    // Each export passes 7 on to an import: by name it returns 21, by ordinal 7 it returns 49,
    // which is 7 squared.
    EXPECT_EQ(CallInt("ImportedByName", {7}), 21);
    EXPECT_EQ(CallInt("ImportedByOrdinal", {7}), 49);
    const pe32::Handle ordinals = pe32::Loaded("PE32ORDINALS.DLL");
    ASSERT_NE(ordinals, 0u);
    // The lookup by name fails, while the same function is still reached through ordinal 7.
    EXPECT_EQ(pe32::Export(ordinals, "HiddenSquare"), 0u);  // exported without its name
    EXPECT_NE(pe32::Export(ordinals, uint16_t{7}), 0u);
}

TEST_F(RunnerTest, CallsStdcallAndCdeclExportsAndReadsEightByteResultsFromEdxEax) {
    struct Case {
        int misalign, a, b;
    };
    // Each case checks one stack offset; the expected differences are 10 - 3 = 7 and -5 - 20 =
    // -25.
    for (const Case& c : {Case{4, 10, 3}, Case{8, -5, 20}}) {
        EXPECT_EQ(CallInt("StdSubtract", {pe32::Arg(c.a), pe32::Arg(c.b)}, c.misalign), c.a - c.b);
        EXPECT_EQ(CallInt("CdeclSubtract", {pe32::Arg(c.a), pe32::Arg(c.b)}, c.misalign),
                  c.a - c.b);
        const uint64_t pair =
            pe32::Call(Fn("MakePair"), {pe32::Arg(c.a), pe32::Arg(c.b)}, c.misalign);
        // The low 32 bits of the result come from EAX and hold a; the high 32 bits come from EDX
        // and hold b.
        EXPECT_EQ(static_cast<int32_t>(pair), c.a);
        EXPECT_EQ(static_cast<int32_t>(pair >> 32), c.b);
    }
}

// A checked call tells a standard call export from a C one by what the callee takes off the
// stack: each passes as what it is and fails as the other.
TEST_F(RunnerTest, ACheckedCallTellsAStandardCallFunctionFromACOne) {
    using pe32::Convention;
    // 7 - 3 = 4 under the right convention; under the wrong one the bytes the callee pops do not
    // match, so CallChecked throws.
    EXPECT_EQ(int32_t(pe32::CallChecked("StdSubtract", Fn("StdSubtract"), {7u, 3u},
                                        Convention::kStandard)),
              4);
    EXPECT_EQ(
        int32_t(pe32::CallChecked("CdeclSubtract", Fn("CdeclSubtract"), {7u, 3u}, Convention::kC)),
        4);
    EXPECT_THROW(pe32::CallChecked("StdSubtract", Fn("StdSubtract"), {7u, 3u}, Convention::kC),
                 pe32::ConventionMismatch);
    EXPECT_THROW(
        pe32::CallChecked("CdeclSubtract", Fn("CdeclSubtract"), {7u, 3u}, Convention::kStandard),
        pe32::ConventionMismatch);
}

TEST_F(RunnerTest, EntersTheDllWithTheStackAlignedToFourBytesOnly) {
    // The offset the DLL measures moves with misalign: 12 at 4 and 8 at 8.
    EXPECT_EQ(CallInt("CallerStackOffset", {}, 4), 12);
    EXPECT_EQ(CallInt("CallerStackOffset", {}, 8), 8);
    // (1 + 2 + 3 + 4.5) * 2 = 21 at both offsets, so the DLL's aligned stack use works whatever
    // the entry alignment.
    const float in[4] = {1.0f, 2.0f, 3.0f, 4.5f};
    for (int misalign : {4, 8})
        EXPECT_EQ(
            pe32::CallFloat(Fn("ScaleOnAlignedStack"), {pe32::Arg(in), pe32::Arg(2.0f)}, misalign),
            21.0);
}

TEST_F(RunnerTest, CatchesAnExceptionThrownInsideTheDll) {
    // strlen("thrown inside") is 13, so the caught message's length plus 5 gives 18.
    EXPECT_EQ(CallInt("ThrowAndCatch", {5}), static_cast<int>(std::strlen("thrown inside")) + 5);
    EXPECT_EQ(CallInt("LibgccLoaded", {}), 0);
}

TEST_F(RunnerTest, AnUnimplementedImportFailsByNameWhenCalled) {
    try {
        CallInt("CallUnimplemented", {});
        FAIL() << "the call returned";
    } catch (const pe32::UnimplementedImport& e) {
        EXPECT_NE(std::string(e.what()).find("KERNEL32.dll!Beep"), std::string::npos) << e.what();
    }
    EXPECT_EQ(CallInt("SumThroughPointers", {}), 26);  // the runner goes on
}

TEST_F(RunnerTest, TheRuntimeAnswersAsMsvcrtDoes) {
    // The DLL seeds the generator and returns the first rand value.
    EXPECT_EQ(CallInt("FirstRandAfterSeed", {}), 41);  // the documented generator's first value
    double value = 1000.0;
    uint32_t words[2];
    // The double travels as two 32-bit stack words, low word first; log10(1000) = 3.
    std::memcpy(words, &value, sizeof words);
    EXPECT_EQ(pe32::CallFloat(Fn("Log10Of"), {words[0], words[1]}), 3.0);
}

TEST_F(RunnerTest, ModuleFunctionsWorkOnTheLoadedModules) {
    char name[512] = {};
    // The returned length must match the string written into the buffer, and its Windows path must
    // map back to the DLL's own path.
    const int32_t length = CallInt("OwnFileName", {pe32::Arg(name), sizeof name});
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(name)));
    EXPECT_EQ(pe32::ToLinuxPath(name), PE32_SELFTEST_DLL);
    const pe32::Handle ordinals = pe32::Loaded("pe32ordinals.dll");
    const int before = pe32::References(ordinals);
    // LoadOrdinalsAgain loads the library again, calls it with 9 (81 = 9 squared) and frees it, so
    // the reference count returns to its earlier value.
    EXPECT_EQ(CallInt("LoadOrdinalsAgain", {9}), 81);
    EXPECT_EQ(pe32::References(ordinals), before);
}

TEST_F(RunnerTest, TheRegistryAnswersTheValuesTheTestSets) {
    char folder[64] = {};
    // Before any value is set, the read returns 2.
    EXPECT_EQ(CallInt("ReadRegistryFolder", {pe32::Arg(folder), sizeof folder}), 2);  // not found
    pe32::SetRegistryString(pe32::kCurrentUser, "Software\\Tidemar\\Runner Test", "Folder",
                            "Z:\\opt\\central");
    EXPECT_EQ(CallInt("ReadRegistryFolder", {pe32::Arg(folder), sizeof folder}), 0);
    EXPECT_STREQ(folder, "Z:\\opt\\central");
    // A 4-byte buffer cannot hold the 14 characters and null of the stored folder.
    EXPECT_EQ(CallInt("ReadRegistryFolder", {pe32::Arg(folder), 4}), 234);  // ERROR_MORE_DATA
    // Clearing the registry stops the value from reaching later tests.
    pe32::ClearRegistry();
}

TEST(RunnerPaths, MapsDriveLettersAndBackslashes) {
    // Z: maps to the root; drive c, mapped in lower case, is then matched by C:.
    EXPECT_EQ(pe32::ToLinuxPath("Z:\\usr\\lib\\a.dll"), "/usr/lib/a.dll");
    pe32::MapDrive('c', "/tmp/drive-c");
    EXPECT_EQ(pe32::ToLinuxPath("C:\\Program Files\\x.dll"), "/tmp/drive-c/Program Files/x.dll");
    // A path inside a mapped folder takes that drive's letter; any other path goes under Z:.
    EXPECT_EQ(pe32::ToWindowsPath("/tmp/drive-c/a/b.dll"), "C:\\a\\b.dll");
    EXPECT_EQ(pe32::ToWindowsPath("/usr/lib/a.dll"), "Z:\\usr\\lib\\a.dll");
}

TEST(RunnerUnload, DetachesOnTheLastFreeOnly) {
    pe32::AddSearchFolder(PE32_SELFTEST_FOLDER);
    const pe32::Handle first = pe32::LoadRelocated(PE32_SELFTEST_DLL);
    const pe32::Handle second = pe32::Load(PE32_SELFTEST_DLL);
    // A second load of the same file returns the same handle and raises its count to 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(pe32::References(first), 2);
    int detached = 0;
    // WatchDetach keeps the counter's address, so the detach notification can raise it.
    pe32::Call(pe32::Export(first, "WatchDetach"), {pe32::Arg(&detached)});
    pe32::Free(second);
    EXPECT_EQ(detached, 0);
    pe32::Free(first);
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(pe32::Loaded("pe32selftest.dll"), 0u);
}

// A test's own functions stand in for imports, by name (replacing the runner's own entry) and by
// ordinal (a stand-in DLL the runner takes over from the file in its search folders).
uint32_t g_beepFrequency;
// stdcall matches Beep, whose callee pops both arguments; force_align_arg_pointer realigns the
// stack, which the DLL enters aligned to four bytes only.
__attribute__((stdcall, force_align_arg_pointer)) int32_t StandInBeep(uint32_t frequency,
                                                                      uint32_t) {
    g_beepFrequency = frequency;
    return 1;
}
__attribute__((cdecl, force_align_arg_pointer)) int32_t StandInSquare(int32_t value) {
    return -value * value;
}

TEST(RunnerStandIns, BindImportsToTheTestsOwnFunctionsByNameAndOrdinal) {
    pe32::AddSearchFolder(PE32_SELFTEST_FOLDER);
    pe32::Implement("KERNEL32.dll", "Beep", reinterpret_cast<const void*>(&StandInBeep));
    pe32::Implement("pe32ordinals.dll", uint16_t{7}, reinterpret_cast<const void*>(&StandInSquare));
    const pe32::Handle module = pe32::LoadRelocated(PE32_SELFTEST_DLL);
    EXPECT_EQ(static_cast<int32_t>(pe32::Call(pe32::Export(module, "CallUnimplemented"), {})), 1);
    EXPECT_EQ(g_beepFrequency, 440u);
    EXPECT_EQ(static_cast<int32_t>(pe32::Call(pe32::Export(module, "ImportedByOrdinal"), {6})),
              -36);
    EXPECT_THROW(pe32::Call(pe32::Export(module, "ImportedByName"), {6}),
                 pe32::UnimplementedImport);
    pe32::Free(module);
    pe32::Unimplement("KERNEL32.dll");
    pe32::Unimplement("pe32ordinals.dll");
    EXPECT_EQ(pe32::Loaded("pe32ordinals.dll"), 0u);
    // After Unimplement, loading binds the real files again: the square of 6 is 36 and Beep is
    // unimplemented once more.
    const pe32::Handle again = pe32::LoadRelocated(PE32_SELFTEST_DLL);
    EXPECT_EQ(static_cast<int32_t>(pe32::Call(pe32::Export(again, "ImportedByOrdinal"), {6})), 36);
    EXPECT_THROW(pe32::Call(pe32::Export(again, "CallUnimplemented"), {}),
                 pe32::UnimplementedImport);
    pe32::Free(again);
}

}  // namespace
