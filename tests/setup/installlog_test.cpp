// The install log: exact written layout (byte-order mark, CR LF, entities, UTF-8 paths), round
// trips, the keep marks, damaged and incomplete logs, and the replace-on-save.
#include "InstallLog.h"

#include <gtest/gtest.h>

#include "ListMatchers.h"
#include "ScratchFolder.h"
#include "UnusualPaths.h"

namespace {

// Every saved log begins with these bytes, the three-byte byte-order mark, the declaration and the
// comment, each line ending in CR LF.
const char kHead[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
    "<!-- Tidemar SetupMate log file -->\r\n";

// Each test starts with an empty scratch folder and a log object that has not yet loaded anything;
// scratch_ comes first so that path_ can be built from it.
class Log : public testing::Test {
protected:
    ScratchFolder scratch_{L"installlog"};
    std::wstring path_ = scratch_.Child(L"InstallLog.ixml");
    InstallLog log_;
};

// Loading a log that does not exist succeeds and yields no files.
TEST_F(Log, MissingLogStartsEmptyAndSavesOneEmptyList) {
    EXPECT_TRUE(log_.Load(Text(path_)));
    EXPECT_TRUE(log_.GetFiles().IsEmpty());
    EXPECT_TRUE(log_.Save());
    // An empty list is saved as one self-closing element.
    EXPECT_EQ(ScratchFolder::ReadBytes(path_), std::string(kHead) + "<FileList />\r\n");
}

TEST_F(Log, WrittenLayoutAndRoundTrip) {
    // Outside the basic Latin range: U+00DC, U+00EF, U+4E2D and U+1D11E (a surrogate pair).
    const std::wstring unusual = L"C:\\\u00dcn\u00efcode \u4e2d\\a&b<c>\"d'\\\U0001D11E.dll";
    ASSERT_TRUE(log_.Load(Text(path_)));
    log_.AddFile(Text(unusual), false);
    log_.AddFile(Text(L"C:\\VST\\kept.dll"), true);
    // An empty path is accepted here but left out when saving: the expected output below holds
    // only two records.
    log_.AddFile(TDUnicodeString(), false);
    ASSERT_TRUE(log_.Save());

    EXPECT_EQ(ScratchFolder::ReadBytes(path_),
              std::string(kHead) +
                  "<FileList>\r\n"
                  // A value holding a double quote is written between single quotes.
                  "    <File path='C:\\\xC3\x9Cn\xC3\xAF"
                  "code \xE4\xB8\xAD\\a&amp;b&lt;c&gt;&quot;d&apos;\\\xF0\x9D\x84\x9E.dll' />\r\n"
                  "    <File path=\"C:\\VST\\kept.dll\" disableUninstall=\"yes\" />\r\n"
                  "</FileList>\r\n");
    // Saving goes through a temporary ".tmp" file that must be gone once the log is replaced.
    EXPECT_FALSE(ScratchFolder::Exists(path_ + L".tmp"));

    InstallLog again;
    ASSERT_TRUE(again.Load(Text(path_)));
    // Unmarked records come back only from GetFiles, and marked ones only from GetKeptFiles.
    EXPECT_EQ(Strings(again.GetFiles()), (std::vector<std::wstring>{unusual}));
    EXPECT_EQ(Strings(again.GetKeptFiles()), (std::vector<std::wstring>{L"C:\\VST\\kept.dll"}));
    // An existing log is extended.
    again.AddFile(Text(L"C:\\VST\\third.dll"), false);
    ASSERT_TRUE(again.Save());
    InstallLog third;
    ASSERT_TRUE(third.Load(Text(path_)));
    EXPECT_EQ(Strings(third.GetFiles()),
              (std::vector<std::wstring>{unusual, L"C:\\VST\\third.dll"}));
}

// Every path of valid UTF-16 is written in UTF-8 as it stands and reads back unchanged, and the
// log stays readable when a later run extends it.
class PathRoundTrip : public Log, public testing::WithParamInterface<UnusualPath> {};

// The same path is added twice, once unmarked and once kept, and both records are written, one
// landing in each list after reading back.
TEST_P(PathRoundTrip, PathIsWrittenAsItStandsAndReadsBackUnchanged) {
    const UnusualPath& path = GetParam();
    ASSERT_TRUE(log_.Load(Text(path_)));
    log_.AddFile(Text(path.path), false);
    log_.AddFile(Text(path.path), true);
    ASSERT_TRUE(log_.Save());
    // Mirrors the writer's choice: single quotes wrap the value only when the UTF-8 path contains
    // a double quote.
    const char quote = path.utf8.find('"') == std::string::npos ? '"' : '\'';
    const std::string attribute = "path=" + std::string(1, quote) + path.written + quote;
    EXPECT_EQ(ScratchFolder::ReadBytes(path_),
              std::string(kHead) + "<FileList>\r\n    <File " + attribute + " />\r\n    <File " +
                  attribute + " disableUninstall=\"yes\" />\r\n</FileList>\r\n");

    InstallLog again;
    ASSERT_TRUE(again.Load(Text(path_)));
    EXPECT_EQ(Strings(again.GetFiles()), (std::vector<std::wstring>{path.path}));
    EXPECT_EQ(Strings(again.GetKeptFiles()), (std::vector<std::wstring>{path.path}));
    again.AddFile(Text(L"C:\\VST\\next.dll"), false);
    ASSERT_TRUE(again.Save());
    InstallLog third;
    ASSERT_TRUE(third.Load(Text(path_)));
    EXPECT_EQ(Strings(third.GetFiles()),
              (std::vector<std::wstring>{path.path, L"C:\\VST\\next.dll"}));
    EXPECT_EQ(Strings(third.GetKeptFiles()), (std::vector<std::wstring>{path.path}));
}

// Runs the round trip once for each entry that UnusualPaths returns.
INSTANTIATE_TEST_SUITE_P(Paths, PathRoundTrip, testing::ValuesIn(UnusualPaths()));

// Kept marks are "Yes" and "YES"; "no" and an empty mark count as unmarked, a File without a path
// gives an empty string, an Other element is skipped, and the second FileList (with C:\f) is never
// read.
TEST_F(Log, KeepMarksIgnoreCase) {
    ScratchFolder::WriteBytes(path_,
                              "<FileList>"
                              "<File path=\"C:\\a\" disableUninstall=\"Yes\"/>"
                              "<File path=\"C:\\b\" disableUninstall=\"YES\"/>"
                              "<File path=\"C:\\c\" disableUninstall=\"no\"/>"
                              "<File path=\"C:\\d\" disableUninstall=\"\"/>"
                              "<File disableUninstall=\"yesno\"/>"
                              "<Other path=\"C:\\e\"/>"
                              "</FileList><FileList><File path=\"C:\\f\"/></FileList>");
    ASSERT_TRUE(log_.Load(Text(path_)));
    EXPECT_EQ(Strings(log_.GetFiles()), (std::vector<std::wstring>{L"C:\\c", L"C:\\d", L""}));
    EXPECT_EQ(Strings(log_.GetKeptFiles()), (std::vector<std::wstring>{L"C:\\a", L"C:\\b"}));
}

// A log cut off inside a record still loads, keeping a.dll. After saving, a.dll stays first and
// the new file last, whatever is placed between them.
TEST_F(Log, DamagedLogKeepsWhatWasReadAndGetsTheDefaultAfterIt) {
    ScratchFolder::WriteBytes(
        path_, "<FileList>\r\n<File path=\"C:\\VST\\a.dll\" />\r\n<File path=\"C:\\VST\\b");
    EXPECT_TRUE(log_.Load(Text(path_)));
    const TDUnicodeStringList files = log_.GetFiles();
    ASSERT_TRUE(files.IsNotEmpty());
    EXPECT_EQ(Wide(files[0]), L"C:\\VST\\a.dll");
    log_.AddFile(Text(L"C:\\VST\\new.dll"), false);
    ASSERT_TRUE(log_.Save());

    InstallLog again;
    ASSERT_TRUE(again.Load(Text(path_)));
    const TDUnicodeStringList saved = again.GetFiles();
    ASSERT_TRUE(saved.IsNotEmpty());
    EXPECT_EQ(Wide(saved[0]), L"C:\\VST\\a.dll");
    EXPECT_EQ(Wide(saved[saved.size() - 1]), L"C:\\VST\\new.dll");
}

// A log of "<FileList>" and 8,000 "<\x7F>" overflowed the stack of uninstall: it is refused
// unread, and the log starts from the default document.
TEST_F(Log, LogNestedTooDeepForTheParserIsReplacedByTheDefault) {
    // 8,000 unclosed elements nest 8,001 levels deep, which this log refuses to read.
    std::string text = "<FileList>";
    for (int i = 0; i < 8000; ++i) text += "<\x7F>";
    ScratchFolder::WriteBytes(path_, text);
    // The refused log still loads successfully, only without entries.
    EXPECT_TRUE(log_.Load(Text(path_)));
    EXPECT_TRUE(log_.GetFiles().IsEmpty());
    EXPECT_TRUE(log_.Save());
    EXPECT_EQ(ScratchFolder::ReadBytes(path_), std::string(kHead) + "<FileList />\r\n");
}

TEST_F(Log, LogWithoutListGetsASecondDeclarationAndAnEmptyList) {
    ScratchFolder::WriteBytes(path_, std::string(kHead));
    ASSERT_TRUE(log_.Load(Text(path_)));
    ASSERT_TRUE(log_.Save());
    // The old head stays as text, and the default's declaration and comment follow it without the
    // three leading byte-order-mark bytes, then the empty list.
    EXPECT_EQ(ScratchFolder::ReadBytes(path_),
              std::string(kHead) + std::string(kHead).substr(3) + "<FileList />\r\n");
}

// Loading a path in a folder that does not exist still succeeds. Saving then fails and must create
// neither the folder nor any other file.
TEST_F(Log, UnwritableLogLeavesNothingBehind) {
    const std::wstring inMissingFolder = scratch_.Child(L"missing\\InstallLog.ixml");
    ASSERT_TRUE(log_.Load(Text(inMissingFolder)));
    log_.AddFile(Text(L"C:\\a.dll"), false);
    EXPECT_FALSE(log_.Save());
    EXPECT_FALSE(ScratchFolder::Exists(scratch_.Child(L"missing")));
}

// Reset drops the loaded record, so only C:\b is saved.
TEST_F(Log, ResetStartsFromTheDefaultDocument) {
    ScratchFolder::WriteBytes(path_, "<FileList><File path=\"C:\\a\"/></FileList>");
    ASSERT_TRUE(log_.Load(Text(path_)));
    log_.Reset();
    EXPECT_TRUE(log_.GetFiles().IsEmpty());
    log_.AddFile(Text(L"C:\\b"), false);
    ASSERT_TRUE(log_.Save());
    EXPECT_EQ(ScratchFolder::ReadBytes(path_),
              std::string(kHead) + "<FileList>\r\n    <File path=\"C:\\b\" />\r\n</FileList>\r\n");
}

}  // namespace
