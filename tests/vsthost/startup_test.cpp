// Effect library start-up and the effect object as a host sees them, through the fixture library
// (the tests' own definition: output = input * scale + offset; knobs Scale, Offset, Tone; a pack of
// its own with the product key "Tidemar Audio Fixture for Windows" and the centrals FIX64.pkc and
// FIX.pkc) and the tests' plug-in central.
#include <gtest/gtest.h>

#include <string>

#include "FixturePaths.h"
#include "TestCentralLog.h"
#include "TestHost.h"

namespace {

// Subkey name under which SetInstallPath writes the fixture's install values in either hive.
constexpr char kProductKey[] = "Tidemar Audio Fixture for Windows";

// Turns the build's forward-slash folders into backslash form, because the central's recorded path
// is compared against folder + "\\" + file name.
std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

const std::string kFolderA = WindowsPath(CENTRAL_FOLDER_A);
const std::string kFolderB = WindowsPath(CENTRAL_FOLDER_B);

// Run in SetUp, TearDown and before each case, for both hives, so every case starts from the same
// registry state.
void ClearRegistry() {
    SetInstallPath(HKEY_CURRENT_USER, kProductKey, nullptr, nullptr);
    SetInstallPath(HKEY_LOCAL_MACHINE, kProductKey, nullptr, nullptr);
}

// The central the effect library bound, or null.
TestCentralLog* CentralLog(const char* fileName) {
    // GetModuleHandleA only finds a module already loaded in this process, so this check never
    // loads the central itself.
    HMODULE central = GetModuleHandleA(fileName);
    if (!central) return nullptr;
    auto get = reinterpret_cast<GetTestCentralLogProc>(
        reinterpret_cast<void*>(GetProcAddress(central, "GetTestCentralLog")));
    // Also null when the module lacks the logging export.
    return get ? get() : nullptr;
}

// Each test starts with both hives cleared and the host state reset, and ends with the hives
// cleared again.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearRegistry();
        TheHost() = HostState();
    }
    void TearDown() override { ClearRegistry(); }
};

// One registry setup and the folder the central must then be loaded from.
struct FolderCase {
    const char* name;
    std::string currentUser;   // empty: no value
    std::string localMachine;  // empty: no value
    bool currentUserKeyOnly;   // the user's key exists without the value
    // Given without a trailing backslash; the check appends "\\FIX64.pkc".
    std::string expectedFolder;
};

TEST_F(StartupTest, InstallFolderLookup) {
    // The trailing-backslash case expects the same folder as the plain one, so the library must
    // not add a second separator; the check after loading also rejects any doubled backslash.
    const FolderCase cases[] = {
        {"no trailing backslash", kFolderA, "", false, kFolderA},
        {"trailing backslash", kFolderA + "\\", "", false, kFolderA},
        {"local machine only", "", kFolderB, false, kFolderB},
        {"current user wins", kFolderA, kFolderB, false, kFolderA},
        {"user key without value", "", kFolderB, true, kFolderB},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRegistry();
        if (!c.currentUser.empty())
            SetInstallPath(HKEY_CURRENT_USER, kProductKey, "Install Path 64",
                           c.currentUser.c_str());
        // A null value name with empty data creates the user's key with no install value, so the
        // lookup must fall through to the local machine.
        if (c.currentUserKeyOnly) SetInstallPath(HKEY_CURRENT_USER, kProductKey, nullptr, "");
        if (!c.localMachine.empty())
            SetInstallPath(HKEY_LOCAL_MACHINE, kProductKey, "Install Path 64",
                           c.localMachine.c_str());
        CHostedLibrary library(FIXTURE_LIBRARY_64);
        ASSERT_TRUE(library.IsLoaded());
        // The central is already loaded once the library is, before any instance is opened.
        TestCentralLog* log = CentralLog("FIX64.pkc");
        ASSERT_NE(log, nullptr);
        EXPECT_STRCASEEQ(log->modulePath, (c.expectedFolder + "\\FIX64.pkc").c_str());
        EXPECT_EQ(std::string(log->modulePath).find("\\\\"), std::string::npos);
    }
}

// The 32-bit build must read "Install Path" (folder A) and load FIX.pkc, ignoring the 64-bit value
// that points at B; the 64-bit build afterwards must use B and FIX64.pkc.
TEST_F(StartupTest, ThirtyTwoBitOptionsReadTheirOwnValueAndCentral) {
    SetInstallPath(HKEY_CURRENT_USER, kProductKey, "Install Path 64", kFolderB.c_str());
    SetInstallPath(HKEY_CURRENT_USER, kProductKey, "Install Path", kFolderA.c_str());
    {
        CHostedLibrary library(FIXTURE_LIBRARY_32);
        ASSERT_TRUE(library.IsLoaded());
        EXPECT_EQ(CentralLog("FIX64.pkc"), nullptr);
        TestCentralLog* log = CentralLog("FIX.pkc");
        ASSERT_NE(log, nullptr);
        EXPECT_STRCASEEQ(log->modulePath, (kFolderA + "\\FIX.pkc").c_str());
    }
    CHostedLibrary library(FIXTURE_LIBRARY_64);
    TestCentralLog* log = CentralLog("FIX64.pkc");
    ASSERT_NE(log, nullptr);
    EXPECT_STRCASEEQ(log->modulePath, (kFolderB + "\\FIX64.pkc").c_str());
}

TEST_F(StartupTest, MissingOrOverlongFolderMeansNoCentral) {
    // Folder A plus 301 more characters, past MAX_PATH (260), so the central's full path cannot be
    // formed.
    const std::string overlong = kFolderA + "\\" + std::string(300, 'x');
    // A null entry means no value is written at all.
    for (const std::string* folder : {static_cast<const std::string*>(nullptr), &overlong}) {
        ClearRegistry();
        if (folder)
            SetInstallPath(HKEY_CURRENT_USER, kProductKey, "Install Path 64", folder->c_str());
        CHostedLibrary library(FIXTURE_LIBRARY_64);
        ASSERT_TRUE(library.IsLoaded());
        EXPECT_EQ(CentralLog("FIX64.pkc"), nullptr);
        AEffect* effect = library.Open();
        ASSERT_NE(effect, nullptr);
        // Without a central the record must not claim an editor.
        EXPECT_EQ(effect->flags & effFlagsHasEditor, 0);
        Close(effect);
    }
}

struct RawValueCase {
    const char* name;
    DWORD type;
    // Raw data written with type, so terminators and non-text bytes reach the registry as given.
    std::string currentUserBytes;
    std::string expectedFolder;  // empty: no central
};

// Only a string value is a folder: REG_SZ, or REG_EXPAND_SZ with its variables expanded. Its data
// is a text up to its first terminator, never beyond what was read. Any other type, and data that
// fills the whole read buffer without a terminator, or is longer, is not read: the local
// machine's value is read instead.
TEST_F(StartupTest, RawRegistryData) {
    const std::string dword46("\x2E\0\0\0", 4);  // the REG_DWORD 46, whose bytes read as "."
    // Referenced by the REG_EXPAND_SZ case and cleared after the loop.
    SetEnvironmentVariableA("SUITE_CENTRAL_FOLDER", kFolderA.c_str());
    // The local machine always holds folder B, so an expected B means the user's value was refused
    // and the fallback used; the empty expectation means no central at all. "C:\\" plus 1020
    // letters is 1023 characters, so with its terminator it fits where 1024 bytes without one do
    // not, yet it is far past MAX_PATH.
    const RawValueCase cases[] = {
        {"unterminated text", REG_SZ, kFolderA, kFolderA},
        {"text ends at the first terminator", REG_SZ, kFolderA + std::string(1, '\0') + "junk",
         kFolderA},
        {"expanded text", REG_EXPAND_SZ,
         std::string("%SUITE_CENTRAL_FOLDER%") + std::string(1, '\0'), kFolderA},
        {"binary text with its terminator", REG_BINARY, kFolderA + std::string(1, '\0'), kFolderB},
        {"a number", REG_DWORD, dword46, kFolderB},
        {"1024 bytes without terminator", REG_SZ, std::string(1024, 'a'), kFolderB},
        {"1500 characters", REG_SZ, std::string(1500, 'a'), kFolderB},
        {"1023 characters: read, but too long for a path", REG_SZ, "C:\\" + std::string(1020, 'a'),
         ""},
    };
    for (const RawValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRegistry();
        SetInstallPathBytes(HKEY_CURRENT_USER, kProductKey, "Install Path 64", c.type,
                            c.currentUserBytes);
        // Written on every case so the fallback is always there to be chosen.
        SetInstallPath(HKEY_LOCAL_MACHINE, kProductKey, "Install Path 64", kFolderB.c_str());
        // Loading alone makes the library look up the folder and try the central.
        CHostedLibrary library(FIXTURE_LIBRARY_64);
        ASSERT_TRUE(library.IsLoaded());
        TestCentralLog* log = CentralLog("FIX64.pkc");
        if (c.expectedFolder.empty()) {
            EXPECT_EQ(log, nullptr);
            continue;
        }
        ASSERT_NE(log, nullptr);
        EXPECT_STRCASEEQ(log->modulePath, (c.expectedFolder + "\\FIX64.pkc").c_str());
    }
    SetEnvironmentVariableA("SUITE_CENTRAL_FOLDER", nullptr);
}

// A host's current folder holds a central: a folder that is not absolute, or a value that is no
// string, never loads it (LoadLibraryA would search the current folder for a bare or relative
// name).
TEST_F(StartupTest, CentralIsNeverLoadedFromTheCurrentFolder) {
    // Saves the current folder so it can be restored after the cases.
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    // Folder A holds FIX64.pkc, so any lookup that ends up searching the current folder would find
    // it there.
    ASSERT_TRUE(SetCurrentDirectoryA(kFolderA.c_str()));
    const std::string dword46("\x2E\0\0\0", 4);
    // No local-machine value is written here, so refusing the user's value leaves no central. From
    // the cases: "..\\" plus folder A's last name resolves back to A from inside A; folder A's
    // first two characters give a drive with no path; dropping them gives a path rooted without a
    // drive. Only the absolute folder may load.
    const RawValueCase cases[] = {
        {"empty", REG_SZ, std::string(1, '\0'), ""},
        {"dot", REG_SZ, std::string(".") + std::string(1, '\0'), ""},
        {"dot with backslash", REG_SZ, std::string(".\\") + std::string(1, '\0'), ""},
        {"relative", REG_SZ, std::string("..\\") + kFolderA.substr(kFolderA.rfind('\\') + 1), ""},
        {"drive-relative", REG_SZ, kFolderA.substr(0, 2), ""},
        {"rooted without drive", REG_SZ, kFolderA.substr(2), ""},
        {"the REG_DWORD 46", REG_DWORD, dword46, ""},
        {"absolute", REG_SZ, kFolderA, kFolderA},
    };
    for (const RawValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRegistry();
        SetInstallPathBytes(HKEY_CURRENT_USER, kProductKey, "Install Path 64", c.type,
                            c.currentUserBytes);
        CHostedLibrary library(FIXTURE_LIBRARY_64);
        ASSERT_TRUE(library.IsLoaded());
        TestCentralLog* log = CentralLog("FIX64.pkc");
        if (c.expectedFolder.empty()) {
            EXPECT_EQ(log, nullptr);
            continue;
        }
        ASSERT_NE(log, nullptr);
        EXPECT_STRCASEEQ(log->modulePath, (c.expectedFolder + "\\FIX64.pkc").c_str());
    }
    SetCurrentDirectoryA(previous);
}

// Two instances of one library share one central, which must create and hand out an editor for
// each.
TEST_F(StartupTest, CentralGivesEachInstanceItsEditor) {
    SetInstallPath(HKEY_CURRENT_USER, kProductKey, "Install Path 64", kFolderA.c_str());
    CHostedLibrary library(FIXTURE_LIBRARY_64);
    TestCentralLog* log = CentralLog("FIX64.pkc");
    ASSERT_NE(log, nullptr);
    AEffect* first = library.Open();
    AEffect* second = library.Open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One create and one editor request per Open.
    EXPECT_EQ(log->creates, 2);
    EXPECT_EQ(log->getEditors, 2);
    EXPECT_STREQ(log->packName, "Tidemar Fixture Pack");
    EXPECT_STREQ(log->hostProduct, "Test Host");
    EXPECT_NE(first->flags & effFlagsHasEditor, 0);
    ERect* rect = nullptr;
    // effEditGetRect fills the pointer with the editor's rectangle and returns 1.
    EXPECT_EQ(Dispatch(first, effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 204);

    // A parameter set by the host reaches the editor once, with its index.
    first->setParameter(first, 1, 0.25f);
    EXPECT_EQ(log->editorParameterCalls, 1);
    EXPECT_EQ(log->lastEditorIndex, 1);
    // Taken as a baseline because opening may already have told the editor about a program; only
    // the increase from this one set is checked.
    const int programCalls = log->editorProgramCalls;
    Dispatch(first, effSetProgram, 0, 1);
    EXPECT_EQ(log->editorProgramCalls, programCalls + 1);

    // Closing one instance releases and deletes only its own editor; the second's counts rise only
    // on its own close.
    Close(first);
    EXPECT_EQ(log->releases, 1);
    EXPECT_EQ(log->editorDeletes, 1);
    Close(second);
    EXPECT_EQ(log->releases, 2);
    EXPECT_EQ(log->editorDeletes, 2);
}

TEST_F(StartupTest, HostVersionZeroGetsNoEffect) {
    CHostedLibrary library(FIXTURE_LIBRARY_64);
    // Set after the library is constructed and before Open, so only instance creation sees version
    // 0 and must refuse it; 2300 then succeeds on the same library.
    TheHost().version = 0;
    EXPECT_EQ(library.Open(), nullptr);
    TheHost().version = 2300;
    AEffect* effect = library.Open();
    ASSERT_NE(effect, nullptr);
    Close(effect);
}

TEST_F(StartupTest, RecordStringsAndCounts) {
    // Both builds share the record's strings and counts; only the reported VST version differs,
    // 2400 for 64-bit and 2300 for 32-bit.
    for (const char* path : {FIXTURE_LIBRARY_64, FIXTURE_LIBRARY_32}) {
        SCOPED_TRACE(path);
        CHostedLibrary library(path);
        AEffect* e = library.Open();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->magic, kEffectMagic);
        EXPECT_EQ(e->numPrograms, 2);
        EXPECT_EQ(e->numParams, 3);
        EXPECT_EQ(e->numInputs, 2);
        EXPECT_EQ(e->numOutputs, 2);
        EXPECT_EQ(e->flags, effFlagsCanReplacing | effFlagsHasVu);
        EXPECT_EQ(e->uniqueID, VstFourCC('t', 'd', 'f', 'x'));
        EXPECT_EQ(TextOf(e, effGetEffectName), "Tidemar Fixture");
        EXPECT_EQ(TextOf(e, effGetProductString), "Tidemar Fixture");
        EXPECT_EQ(TextOf(e, effGetVendorString), "Tidemar, Inc.");
        EXPECT_EQ(Dispatch(e, effGetVendorVersion), 1000);
        EXPECT_EQ(Dispatch(e, effGetPlugCategory), 1);
        EXPECT_EQ(Dispatch(e, effGetVstVersion),
                  path == std::string(FIXTURE_LIBRARY_64) ? 2400 : 2300);
        EXPECT_EQ(Dispatch(e, effCanDo, 0, 0, const_cast<char*>("bypass")), 0);
        EXPECT_EQ(TextOf(e, effGetParamName, 0), "Scale");
        EXPECT_EQ(TextOf(e, effGetParamLabel, 1), "dc");
        EXPECT_EQ(TextOf(e, effGetProgramNameIndexed, 1, 0), "Double Up");
        // 48000.9 halved is 24000.45, outside the 0.1 tolerance around 24000, so the check passes
        // only when the fraction is dropped before the rate is halved.
        Dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.9f);
        e->setParameter(e, 2, 1.0f);  // Tone at 1: half the rate the definition was given
        EXPECT_NEAR(std::stof(TextOf(e, effGetParamDisplay, 2)), 24000.0f, 0.1f);
        Close(e);
    }
}

TEST_F(StartupTest, AccumulatingProcessPerInterface) {
    for (const char* path : {FIXTURE_LIBRARY_64, FIXTURE_LIBRARY_32}) {
        // Only the 32-bit build adds into the outputs in process; both must replace in
        // processReplacing.
        const bool accumulates = path == std::string(FIXTURE_LIBRARY_32);
        SCOPED_TRACE(path);
        CHostedLibrary library(path);
        AEffect* e = library.Open();
        ASSERT_NE(e, nullptr);
        Dispatch(e, effSetProgram, 0, 1);  // output = 2 * input + 0.5
        Dispatch(e, effMainsChanged, 0, 1);
        float in[2][3] = {{0.0f, 0.25f, -1.0f}, {1.0f, 0.5f, 0.0f}};
        float out[2][3];
        float* inputs[2] = {in[0], in[1]};
        float* outputs[2] = {out[0], out[1]};
        // A prefill of 3 tells adding apart from leaving the buffer untouched.
        for (auto& channel : out)
            for (float& x : channel) x = 3.0f;
        e->process(e, inputs, outputs, 3);
        // Worked: input 0.25 gives 3 + 0.5 + 0.5 = 4 on the 32-bit build and stays 3 on the 64-bit
        // one.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(out[c][i], accumulates ? 3.0f + 2.0f * in[c][i] + 0.5f : 3.0f);
        // The prefill no longer matters here: input -1 gives -1.5 on both builds.
        e->processReplacing(e, inputs, outputs, 3);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(out[c][i], 2.0f * in[c][i] + 0.5f);
        Close(e);
    }
}

}  // namespace
