// Install descriptions: the fixture with every element and token form gives the expected target
// folders, no-uninstall folders, source files and window texts; malformed descriptions are
// skipped without a crash.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>

#include "InstallManager.h"
#include "ListMatchers.h"
#include "PathLibrary.h"
#include "Repeat.h"
#include "ScratchFolder.h"
#include "XmlFile.h"
#include "XmlText.h"

namespace {

// The test key is created under HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CURRENT_CONFIG.
// TearDown deletes it from each of them.
const wchar_t kKey[] = L"Software\\TidemarSetupTest";

void SetValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
              DWORD bytes) {
    HKEY key = nullptr;
    // ASSERT_EQ inside a void helper returns from SetValue only, not from the calling test. The
    // result of RegSetValueExW is not checked.
    ASSERT_EQ(RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
    RegCloseKey(key);
}

void SetString(HKEY root, const wchar_t* subKey, const wchar_t* name, const std::wstring& text) {
    // The byte count includes the terminating zero: "relative\dir" has 12 characters, so it is
    // stored as 13 * 2 = 26 bytes.
    SetValue(root, subKey, name, REG_SZ, text.c_str(),
             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The path of a fixture file as Wine sees the build machine's file system.
std::wstring FixturePath(const char* name) {
    // FIXTURE_FOLDER is a build-machine path. The Z: drive prefix and WindowsPath turn it into a
    // path that the Windows calls accept.
    return L"Z:" + WindowsPath(FIXTURE_FOLDER) + L"\\" + WindowsPath(name);
}

class Descriptions : public testing::Test {
protected:
    // SetUp stores one value for each form the token expansion has to handle: a plain string, the
    // key's default value (the empty name), a relative path, a device path, a DWORD, a string with
    // an embedded zero, an expandable string, an HKLM value with a trailing backslash, and values
    // under HKCC and HKCR.
    void SetUp() override {
        root_ = scratch_.Path();
        SetString(HKEY_CURRENT_USER, kKey, L"Root", root_);
        SetString(HKEY_CURRENT_USER, kKey, L"", root_ + L"\\Default");
        SetString(HKEY_CURRENT_USER, kKey, L"Relative", L"relative\\dir");
        SetString(HKEY_CURRENT_USER, kKey, L"Device", L"\\\\?\\C:\\Device");
        const DWORD number = 42;
        SetValue(HKEY_CURRENT_USER, kKey, L"Number", REG_DWORD, &number, sizeof number);
        // sizeof embedded covers both parts and the final zero, so the stored data continues past
        // the first zero. TokenExpansion expects this value to expand to an empty result.
        const wchar_t embedded[] = L"C:\\Safe\0\\..\\Windows";
        SetValue(HKEY_CURRENT_USER, kKey, L"Embedded", REG_SZ, embedded, sizeof embedded);
        const std::wstring expandable = root_ + L"\\Expandable";
        SetValue(HKEY_CURRENT_USER, kKey, L"Expandable", REG_EXPAND_SZ, expandable.c_str(),
                 static_cast<DWORD>((expandable.size() + 1) * sizeof(wchar_t)));
        // The trailing backslash is kept, so appending "\x" produces the doubled separator that
        // TokenExpansion expects: "$\Shared\\x".
        SetString(HKEY_LOCAL_MACHINE, kKey, L"Shared", root_ + L"\\Shared\\");
        SetString(HKEY_CURRENT_CONFIG, kKey, L"Config", root_);
        SetString(HKEY_CLASSES_ROOT, L"TidemarSetupTest", L"Classes", root_);

        // The Vst folder nested under Search\deep is what yields the search target under
        // Search\deep\Vst in the expected list. Search\other has no Vst folder.
        ScratchFolder::MakeFolders(root_ + L"\\Search\\deep\\Vst\\inner");
        ScratchFolder::MakeFolders(root_ + L"\\Search\\other");
        ScratchFolder::MakeFolders(program_);
        ScratchFolder::MakeFolders(program_ + L"\\docs");
        // Five files are written, but CollectSourceFiles for the first platform expects only four
        // of them; notes.txt is left out.
        for (const wchar_t* name :
             {L"a.dll", L"b.dll", L"docs\\readme.txt", L"extra.bin", L"notes.txt"})
            ScratchFolder::WriteBytes(program_ + L"\\" + name, "x");
    }

    void TearDown() override {
        // RegDeleteTreeW removes the values and subkeys and RegDeleteKeyW then removes the key
        // itself. No result is checked.
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteTreeW(HKEY_CURRENT_CONFIG, kKey);
        RegDeleteKeyW(HKEY_CURRENT_CONFIG, kKey);
        RegDeleteKeyW(HKEY_CLASSES_ROOT, L"TidemarSetupTest");
    }

    // Collects the Platform children of the SetupMate root in document order, and returns an empty
    // list when there is no root. The pointers belong to document_ and stay valid only until it is
    // loaded again.
    std::vector<const TiXmlElement*> Platforms() {
        std::vector<const TiXmlElement*> platforms;
        const TiXmlElement* root = document_.FirstChildElement("SetupMate");
        for (const TiXmlElement* p = root ? root->FirstChildElement("Platform") : nullptr; p;
             p = p->NextSiblingElement("Platform"))
            platforms.push_back(p);
        return platforms;
    }

    // Members are initialised in declaration order: program_ needs scratch_, and manager_ needs
    // program_. Reordering these members would read objects that are not yet constructed.
    ScratchFolder scratch_{L"descriptions"};
    std::wstring root_;
    std::wstring program_ = scratch_.Child(L"Program");
    // The manager's program folder is program_ with a trailing backslash, which the source file
    // paths are built on.
    InstallManager manager_{nullptr, 107, Text(program_ + L"\\")};
    TiXmlDocument document_;
};

TEST_F(Descriptions, FixtureGivesTheExpectedTargetFolders) {
    ASSERT_TRUE(LoadXmlFile(document_, Text(FixturePath("descriptions.ixml"))));
    const std::vector<const TiXmlElement*> platforms = Platforms();
    ASSERT_EQ(platforms.size(), 3u);

    const std::wstring programFiles = Wide(PathLibrary::GetProgramFilesFolder());
    ASSERT_FALSE(programFiles.empty());
    TDUnicodeStringList noUninstall;
    // ProposeTargets fills noUninstall as a side effect. The expected list has 13 targets, and two
    // of them are also no-uninstall folders.
    const TDUnicodeStringList targets = manager_.ProposeTargets(platforms[0], noUninstall);
    const std::wstring& s = root_;
    EXPECT_EQ(Strings(targets), (std::vector<std::wstring>{
                                    programFiles + L"\\Vst\\Tidemar",
                                    programFiles + L"\\Tidemar",
                                    s + L"\\Plugins\\Tidemar",
                                    s + L"\\Shared\\Tidemar",
                                    s + L"\\Cfg\\Tidemar",
                                    s + L"\\Cls\\Tidemar",
                                    s + L"\\Default\\FromDefault\\Tidemar",
                                    s + L"\\Search\\deep\\Vst\\Tidemar",
                                    s + L"\\Expandable\\Tidemar",
                                    s + L"\\R&D \u00dcberall\\Tidemar",
                                    s + L"\\Caf\u00e9\\n\\Tidemar",
                                    s + L"\\Plain\\",
                                    s + L"\\Sub\\a\\nb",
                                }));
    EXPECT_EQ(Strings(noUninstall),
              (std::vector<std::wstring>{s + L"\\Plugins\\Tidemar",
                                         s + L"\\Search\\deep\\Vst\\Tidemar"}));

    // noUninstall is cleared once, before platform 1. The final check finds only the Second
    // folder, so platform 1 added nothing to the list.
    noUninstall.clear();
    EXPECT_TRUE(manager_.ProposeTargets(platforms[1], noUninstall).IsEmpty());
    EXPECT_EQ(Strings(manager_.ProposeTargets(platforms[2], noUninstall)),
              (std::vector<std::wstring>{s + L"\\Second\\Tidemar"}));
    EXPECT_EQ(Strings(noUninstall), (std::vector<std::wstring>{s + L"\\Second\\Tidemar"}));
}

TEST_F(Descriptions, FixtureNamesTheSourceFilesAndWindowTexts) {
    ASSERT_TRUE(LoadXmlFile(document_, Text(FixturePath("descriptions.ixml"))));
    const std::vector<const TiXmlElement*> platforms = Platforms();
    ASSERT_EQ(platforms.size(), 3u);
    const std::wstring p = program_ + L"\\";
    // Both sides are sorted, so the order in which files are collected does not matter.
    EXPECT_EQ(Sorted(Strings(manager_.CollectSourceFiles(platforms[0]))),
              Sorted({p + L"a.dll", p + L"b.dll", p + L"docs\\readme.txt", p + L"extra.bin"}));
    EXPECT_TRUE(manager_.CollectSourceFiles(platforms[1]).IsEmpty());

    const TiXmlElement* dialog = platforms[0]->FirstChildElement("Dialog");
    EXPECT_EQ(Wide(ChildText(dialog, "Caption")), L"Tidemar\nSetup");
    EXPECT_EQ(Wide(ChildText(dialog, "MainText")), L"Install into:\nthese folders");
    EXPECT_EQ(Wide(ChildText(dialog, "MainTextEmpty")), L"No folder found");
    // A Dialog with no Caption child gives empty text rather than a failure.
    EXPECT_EQ(Wide(ChildText(platforms[1]->FirstChildElement("Dialog"), "Caption")), L"");
}

TEST_F(Descriptions, CollectedTargetsKeepTheirFormUntilProposed) {
    ASSERT_TRUE(LoadXmlFile(document_, Text(FixturePath("descriptions.ixml"))));
    TDUnicodeStringList noUninstall;
    // CollectTargets returns the targets before proposing, so unexpanded tokens, relative and
    // device paths, and duplicates are still present.
    const TDUnicodeStringList collected = manager_.CollectTargets(Platforms()[0], noUninstall);
    // The duplicate from "\Other\..\Plugins" (folded while expanding), the literal token, the
    // relative and device values and the escape through "..\" are all still there.
    EXPECT_TRUE(
        collected.Contains(Text(L"[HKCU\\Software\\TidemarSetupTest]\\NoValueName\\Tidemar")));
    EXPECT_TRUE(collected.Contains(Text(L"relative\\dir\\Tidemar")));
    EXPECT_TRUE(collected.Contains(Text(L"\\\\?\\C:\\Device\\Tidemar")));
    const std::vector<std::wstring> strings = Strings(collected);
    // Two entries spell the Plugins target, one of them folded from a path through Other\.., and
    // both are kept at this stage.
    EXPECT_EQ(std::count(strings.begin(), strings.end(), root_ + L"\\Plugins\\Tidemar"), 2);
}

struct TokenCase {
    const wchar_t* text;
    // Any other text is compared as it stands, and an empty expected value means the token did not
    // resolve.
    const wchar_t* expected;  // "$" stands for the scratch root
};

TEST_F(Descriptions, TokenExpansion) {
    // Brackets that do not form a known token stay literal. A registry token that is malformed or
    // unresolved (wrong hive, empty key, no value name, DWORD data, embedded zero) makes the whole
    // result empty.
    const TokenCase cases[] = {
        {L"C:\\Audio\\Plugins", L"C:\\Audio\\Plugins"},
        {L"C:\\[Audio\\Plugins", L"C:\\[Audio\\Plugins"},
        {L"C:\\]Audio[\\Plugins", L"C:\\]Audio[\\Plugins"},
        {L"[NOT_A_TOKEN]\\x", L"[NOT_A_TOKEN]\\x"},
        {L"[HKCU\\Software\\TidemarSetupTest::Root]", L"$"},
        {L"[HKCU\\Software\\TidemarSetupTest::Root]\\a\\..\\b", L"$\\b"},
        {L"[HKCU\\Software\\TidemarSetupTest::Missing]\\x", L""},
        {L"[HKEY_LOCAL_MACHINE\\Software\\TidemarSetupTest::Shared]\\x", L"$\\Shared\\\\x"},
        {L"[HKCU\\Software\\TidemarSetupTest::Number]", L""},
        {L"[HKCU\\Software\\TidemarSetupTest::Embedded]", L""},
        {L"[HKXX\\Software\\TidemarSetupTest::Root]", L""},
        {L"[HKCU\\::Root]", L""},
        {L"[HKCU::Root]", L""},
    };
    for (const TokenCase& c : cases) {
        std::wstring expected = c.expected;
        if (!expected.empty() && expected[0] == L'$') expected = root_ + expected.substr(1);
        EXPECT_EQ(Wide(InstallManager::ExpandPathTokens(Text(c.text))), expected) << c.text;
    }
    const std::wstring programFiles = Wide(PathLibrary::GetProgramFilesFolder());
    EXPECT_EQ(Wide(InstallManager::ExpandPathTokens(Text(L"[PROGRAM_FILES]"))), programFiles);
    // Text before a known token is dropped: "x[PROGRAM_FILES]\Vst" gives the program files folder
    // followed by "\Vst".
    EXPECT_EQ(Wide(InstallManager::ExpandPathTokens(Text(L"x[PROGRAM_FILES]\\Vst"))),
              programFiles + L"\\Vst");
}

TEST_F(Descriptions, DuplicatesIgnoringCaseAfterFolding) {
    TDUnicodeStringList list =
        ListOf({L"C:\\VST\\sub", L"c:\\vst\\sub", L"C:\\Other\\..\\VST\\sub", L"D:\\x"});
    // The ".." folding comes before duplicate removal, so "C:\Other\..\VST\sub" becomes
    // "C:\VST\sub" in time to be matched. The match ignores case and keeps the first spelling.
    InstallManager::NormalisePaths(list);
    InstallManager::RemoveDuplicates(list);
    EXPECT_EQ(Strings(list), (std::vector<std::wstring>{L"C:\\VST\\sub", L"D:\\x"}));
}

TEST_F(Descriptions, MalformedDescriptionsAreSkipped) {
    // Covers an empty file, unclosed and truncated elements, an unterminated attribute after a
    // byte order mark, binary bytes including zeros (length 12 given explicitly), a wrong root, a
    // file with only a comment, bad character references, and very long or very deep runs of tags.
    const std::string malformed[] = {
        "",
        "<SetupMate><Platform><Targets><Item path=\"C:\\x\"></Targets>",
        "<SetupMate><Platform>",
        "\xEF\xBB\xBF<SetupMate attr=\"unterminated><Platform/></SetupMate>",
        std::string("\x00\x01\x02\xFF\xFE<<<>>>", 12),
        "<Other><Platform><Targets><Item path=\"C:\\x\"/></Targets></Platform></Other>",
        "<!-- only a comment -->",
        "<SetupMate><Platform><Targets>"
        "<Item path=\"&#xFFFFFFFF;&#0;&bogus;\"/></Targets></Platform>",
        "<SetupMate>" + std::string(300000, '<'),
        [] {
            std::string deep;
            for (int i = 0; i < 200000; ++i) deep += "<a>";
            return deep;
        }(),
    };
    int index = 0;
    for (const std::string& text : malformed) {
        const std::wstring path = scratch_.Child(L"bad" + std::to_wstring(index++) + L".ixml");
        ScratchFolder::WriteBytes(path, text);
        // A description that shows no window returns at once; one that did would wait for input.
        manager_.ProcessScript(Text(path));
    }
    // A path with no file behind it is processed as well. The test passes if every call returns.
    manager_.ProcessScript(Text(scratch_.Child(L"missing.ixml")));
    SUCCEED();
}

}  // namespace

namespace {

// Each level opens an element whose attribute values contain '<', '>' and '/' characters, so only
// real tags should count towards the depth.
std::string Nested(int levels, const char* inner) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<a x='<b>' y=\"c/\">";
    text += inner;
    for (int i = 0; i < levels; ++i) text += "</a>";
    return text;
}

TEST(XmlFile, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    ScratchFolder scratch(L"nesting");
    const std::wstring path = scratch.Child(L"nested.ixml");
    TiXmlDocument document;
    // At 250 levels the file loads, even with tag-like text inside a comment and a CDATA section.
    // At 300 it is refused, so the limit lies above 250 and at most at 300.
    ScratchFolder::WriteBytes(path, Nested(250, "<!-- <c><c><c> --><![CDATA[<d><d>]]><e/><e />"));
    EXPECT_TRUE(LoadXmlFile(document, Text(path)));
    ScratchFolder::WriteBytes(path, Nested(300, ""));
    EXPECT_FALSE(LoadXmlFile(document, Text(path)));
}

// Texts found by fuzzing: each overflowed the stack or read past the buffer before it was refused.
TEST(XmlFile, FuzzedTextsAreRefusedBeforeParsing) {
    ScratchFolder scratch(L"fuzzed");
    const std::wstring path = scratch.Child(L"fuzzed.ixml");
    const std::string texts[] = {
        "<FileList>" + Repeat("<\x7F>", 8000),
        "<SetupMate>" + Repeat("<\x7F>", 8000),
        "\xEF\xBB\xBF<FileList>" + Repeat("<a>\xDF</a>", 8000),
        "<?xml> <\xEF \xEF=\"\xEF",
    };
    for (const std::string& text : texts) {
        TiXmlDocument document;
        ScratchFolder::WriteBytes(path, text);
        // Each text must be refused and must leave the document empty; FirstChild is checked after
        // every attempt.
        EXPECT_FALSE(LoadXmlFile(document, Text(path))) << text.substr(0, 40);
        EXPECT_EQ(document.FirstChild(), nullptr);
    }
}

// The parser sees what the library's own file reading gives it: line ends as LF, nothing after
// the first zero byte.
TEST(XmlFile, TextEndsAtItsFirstZeroByteAndLineEndsBecomeLf) {
    TiXmlDocument document;
    // The 19 bytes hold a 15-byte element, a zero byte and "<b>". Both the CRLF and the lone CR in
    // the attribute become LF, and <b> is never parsed.
    EXPECT_TRUE(ParseXmlText(document, std::string("<a x=\"1\r\n2\r3\"/>\0<b>", 19)));
    ASSERT_NE(document.FirstChildElement("a"), nullptr);
    EXPECT_STREQ(document.FirstChildElement("a")->Attribute("x"), "1\n2\n3");
    EXPECT_EQ(document.FirstChildElement("b"), nullptr);
    // When the text starts with a zero byte nothing is left to parse, and the call returns false.
    EXPECT_FALSE(ParseXmlText(document, std::string("\0<a/>", 5)));
}

}  // namespace
