// The registry settings store, the build number, the pack options' preference and the help
// launcher, against the Wine registry and a fake help viewer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CentralCases.h"
#include "PackOptions.h"
#include "SettingsStore.h"
#include "TestSupport.h"

namespace {

// These paths are used to seed and inspect the registry directly, without going through the store.
const char kCommonKey[] = "Software\\Tidemar\\Common";
const char kTonvaleKey[] = "Software\\Tidemar\\Tidemar Audio Tonvale for Windows";

// Every test starts and ends with the Tidemar keys cleared, so values never carry across tests.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearTidemarRegistry(); }
    void TearDown() override { ClearTidemarRegistry(); }
};

TEST_F(SettingsTest, WrittenSettingIsReadBack) {
    EXPECT_TRUE(SetSetting("Common", "Knobs Drag Vertical", "yes"));
    EXPECT_STREQ(GetSettingString("Common", "Knobs Drag Vertical").GetBuffer(), "yes");
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "yes");
    EXPECT_EQ(GetRegString(HKEY_LOCAL_MACHINE, kCommonKey, "Knobs Drag Vertical"), "<none>");
}

TEST_F(SettingsTest, CurrentUserFirstThenLocalMachine) {
    SetRegString(HKEY_LOCAL_MACHINE, kCommonKey, "Value", "machine");
    // The fallback applies when the user key lacks the value, not only when the key itself is
    // absent.
    EXPECT_STREQ(GetSettingString("Common", "Value").GetBuffer(), "machine");
    // A user key without the value still falls back to the machine.
    SetRegString(HKEY_CURRENT_USER, kCommonKey, "Other", "x");
    EXPECT_STREQ(GetSettingString("Common", "Value").GetBuffer(), "machine");
    SetRegString(HKEY_CURRENT_USER, kCommonKey, "Value", "user");
    EXPECT_STREQ(GetSettingString("Common", "Value").GetBuffer(), "user");
}

TEST_F(SettingsTest, MissingValueGivesEmptyOrFalse) {
    EXPECT_FALSE(GetSettingString("Common", "Nothing").IsNotEmpty());
    char out[16] = "untouched";
    // A missing value gives false, and the caller's buffer is left as it was.
    EXPECT_FALSE(GetSetting("Common", "Nothing", out, sizeof out));
    EXPECT_STREQ(out, "untouched");
}

TEST_F(SettingsTest, ValueWithoutTerminatorIsTerminated) {
    // The bytes are stored with no terminating zero. Both readers still return a terminated "abc",
    // and the 8-char buffer leaves room for it.
    SetRegBytes(HKEY_CURRENT_USER, kCommonKey, "Raw", "abc");
    EXPECT_STREQ(GetSettingString("Common", "Raw").GetBuffer(), "abc");
    char out[8];
    ASSERT_TRUE(GetSetting("Common", "Raw", out, sizeof out));
    EXPECT_STREQ(out, "abc");
}

TEST_F(SettingsTest, TextThatDoesNotFitIsRefused) {
    // 300 characters don't fit a 260-char buffer, so GetSetting refuses instead of truncating,
    // while GetSettingString returns all 300.
    SetRegString(HKEY_CURRENT_USER, kCommonKey, "Long", std::string(300, 'x').c_str());
    char out[260];
    EXPECT_FALSE(GetSetting("Common", "Long", out, sizeof out));
    EXPECT_EQ(GetSettingString("Common", "Long").GetLength(), 300u);
    // Longer than the store's read buffer: not readable at all.
    SetRegString(HKEY_CURRENT_USER, kCommonKey, "Huge", std::string(20000, 'y').c_str());
    EXPECT_FALSE(GetSettingString("Common", "Huge").IsNotEmpty());
}

TEST(FormatMaxPathTest, LongResultIsRefusedWithoutOverrun) {
    // The buffer is padded past kMaxPathChars with '#', so any write beyond the limit would show
    // at out[kMaxPathChars]. A result of exactly kMaxPathChars characters has no room for the
    // terminator and is refused, with out[0] set to 0. A 300-char section makes the key path too
    // long, so SetSetting fails too.
    char out[kMaxPathChars + 8];
    std::memset(out, '#', sizeof out);
    EXPECT_TRUE(FormatMaxPath(out, "Software\\Tidemar\\%s", "Common"));
    EXPECT_STREQ(out, "Software\\Tidemar\\Common");
    std::memset(out, '#', sizeof out);
    EXPECT_FALSE(FormatMaxPath(out, "%s", std::string(kMaxPathChars, 'a').c_str()));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[kMaxPathChars], '#');
    EXPECT_FALSE(SetSetting(std::string(300, 's').c_str(), "Value", "x"));
}

TEST(BuildNumberTest, FromCompilerDate) {
    // The build number is YYMMDD from a __DATE__-style text: "Jan 31 2026" gives 26, 01, 31, so
    // 260131. An unknown month counts as 00, as in 200012. A three-digit year or an empty text
    // gives 0.
    const struct {
        const char* date;
        int build;
    } cases[] = {
        {"Nov  1 2010", 101101}, {"Jan 31 2026", 260131}, {"Dec 13 2026", 261213},
        {"Foo 12 2020", 200012}, {"Nov  1 201", 0},       {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildNumberFromDate(c.date), c.build) << c.date;
    EXPECT_EQ(GetBuildNumber(), BuildNumberFromDate(__DATE__));
}

// Each case uses a fresh options object: Init reads the preference once per object.
TEST_F(SettingsTest, KnobPreferenceFromRegistry) {
    // Together the rows show the value must equal "yes" ignoring case: a trailing space, "y", "no"
    // and a missing value all read as false.
    for (const auto& c : central_cases::kKnobSettings) {
        ClearTidemarRegistry();
        if (c.root != central_cases::Root::None)
            SetRegString(
                c.root == central_cases::Root::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                kCommonKey, "Knobs Drag Vertical", c.text);
        CPackOptions options;
        options.Init(GetModuleHandleW(nullptr), "Tidemar Tonvale.chm",
                     "Tidemar Audio Tonvale for Windows");
        // The row with no root has a null text, so it is labelled "(missing)".
        EXPECT_EQ(options.GetKnobsDragVertical(), c.vertical) << (c.text ? c.text : "(missing)");
    }
}

TEST_F(SettingsTest, InitRunsOnceAndCopiesBoundedTexts) {
    CPackOptions options;
    std::string longTitle(400, 't');
    options.Init(GetModuleHandleW(nullptr), "Help.chm", longTitle.c_str());
    // A 400-char title keeps 259 characters plus the terminator. The second Init is ignored, so
    // the help file stays "Help.chm".
    EXPECT_EQ(std::string(options.GetProductTitle()), longTitle.substr(0, 259));
    options.Init(GetModuleHandleW(nullptr), "Other.chm", "Other");
    EXPECT_STREQ(options.GetHelpFileName(), "Help.chm");
}

TEST_F(SettingsTest, SettingThePreferenceWritesYesOrNo) {
    CPackOptions options;
    options.Init(GetModuleHandleW(nullptr), "Tidemar Tonvale.chm",
                 "Tidemar Audio Tonvale for Windows");
    // The setter updates the object and writes lowercase yes or no under the current user straight
    // away.
    options.SetKnobsDragVertical(true);
    EXPECT_TRUE(options.GetKnobsDragVertical());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "yes");
    options.SetKnobsDragVertical(false);
    EXPECT_FALSE(options.GetKnobsDragVertical());
    EXPECT_EQ(GetRegString(HKEY_CURRENT_USER, kCommonKey, "Knobs Drag Vertical"), "no");
}

// Setup fails unless the fake viewer sits beside the test program. The product title given to Init
// selects the key the install folder is read from.
class HelpTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        ASSERT_TRUE(FakeHhInstalled()) << "hh.exe must sit beside the test program";
        ResetHhLog();
        options_.Init(GetModuleHandleW(nullptr), "Tidemar Tonvale.chm",
                      "Tidemar Audio Tonvale for Windows");
    }
    CPackOptions options_;
};

TEST_F(HelpTest, WithoutInstallFolderNothingRuns) {
    // With no readable install folder, ShowHelp returns 0 and starts nothing.
    EXPECT_EQ(options_.ShowHelp(nullptr, 4), 0);
    // The 32-bit value name is not the one this build reads.
    SetRegString(HKEY_CURRENT_USER, kTonvaleKey, "Install Path", "C:\\Packs");
    EXPECT_EQ(options_.ShowHelp(nullptr, 4), 0);
    // Messages are pumped first, so a viewer started by mistake would have had time to log before
    // the empty check.
    PumpMessages(200);
    EXPECT_TRUE(ReadHhLog().empty());
}

TEST_F(HelpTest, RunsTheViewerAtTheTopic) {
    // With and without the trailing backslash the path is the same.
    SetRegString(HKEY_CURRENT_USER, kTonvaleKey, InstallPathValueName(), "C:\\Packs\\Tonvale");
    // A result above 32 counts as the viewer having started. The first line is awaited before the
    // second run, so the two log lines keep their order.
    EXPECT_GT(options_.ShowHelp(nullptr, 4), 32);
    ASSERT_EQ(WaitForHhLog(1).size(), 1u);
    // The user value wins over the machine value, and its trailing backslash is dropped, so both
    // lines are equal.
    SetRegString(HKEY_LOCAL_MACHINE, kTonvaleKey, InstallPathValueName(), "C:\\Machine\\");
    SetRegString(HKEY_CURRENT_USER, kTonvaleKey, InstallPathValueName(), "C:\\Packs\\Tonvale\\");
    EXPECT_GT(options_.ShowHelp(nullptr, 4), 32);
    std::vector<std::string> log = WaitForHhLog(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "-mapid 4 ms-its:C:\\Packs\\Tonvale\\Tidemar Tonvale.chm");
    EXPECT_EQ(log[1], log[0]);
}

TEST_F(HelpTest, EmptyFolderGivesTheBareFileName) {
    // An empty folder gives the bare file name, with no leading backslash.
    SetRegString(HKEY_LOCAL_MACHINE, kTonvaleKey, InstallPathValueName(), "");
    EXPECT_GT(options_.ShowHelp(nullptr, 300), 32);
    std::vector<std::string> log = WaitForHhLog(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "-mapid 300 ms-its:Tidemar Tonvale.chm");
}

TEST_F(HelpTest, FolderTooLongForThePathMeansNoHelp) {
    // fits the registry read, not the help path
    std::string folder = "C:\\" + std::string(245, 'f');
    SetRegString(HKEY_CURRENT_USER, kTonvaleKey, InstallPathValueName(), folder.c_str());
    // The joined path would be 3 + 245 + 1 + 19 = 268 characters, so ShowHelp returns 0. The
    // 5000-char value already fails at the registry read.
    EXPECT_EQ(options_.ShowHelp(nullptr, 4), 0);
    SetRegString(HKEY_CURRENT_USER, kTonvaleKey, InstallPathValueName(),
                 std::string(5000, 'g').c_str());
    EXPECT_EQ(options_.ShowHelp(nullptr, 4), 0);
    PumpMessages(200);
    EXPECT_TRUE(ReadHhLog().empty());
}

}  // namespace
