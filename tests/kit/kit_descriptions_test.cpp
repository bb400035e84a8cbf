// Every pack's kit as the install rules lay it out: the description beside SetupMate names the
// pack's files and resolves to the folders where VST hosts, the effects and Pro Tools look for
// them, and the registry file names the central's folder under the key the effects read.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>

#include "FileFinder.h"
#include "InstallManager.h"
#include "KitPaths.h"
#include "ListMatchers.h"
#include "PackData.h"
#include "XmlFile.h"

namespace {

// One kit and what its description should name; name is both the kit's folder and the base name of
// its description and registry files.
struct KitCase {
    Pack pack;
    const wchar_t* name;
    // The central files are "x64\<abbreviation>64.pkc" and "x86\<abbreviation>.pkc".
    const wchar_t* abbreviation;          // of the central files
    std::vector<std::wstring> effects64;  // the pack's 64-bit effect libraries
    // Empty where a pack has no 32-bit library; its description then has no 32-bit section, three
    // sections instead of four.
    std::vector<std::wstring> effects32;  // its 32-bit ones
};

// The fourth entry is the one with both 64-bit and 32-bit libraries, which the folder test takes
// by index 3.
const KitCase kKits[] = {
    {Pack::Mirelle,
     L"Mirelle",
     L"MRL",
     {L"Chorus", L"Distortion", L"Echo", L"Flange", L"Phaser", L"Reverb", L"Slap Back"},
     {L"Delay"}},
    {Pack::Tonvale,
     L"Tonvale",
     L"TNV",
     {L"Adjust Highs", L"Adjust Lows", L"Filter Sweep", L"Graphic EQ", L"Parametric EQ",
      L"Remove Lows", L"Swirl", L"Tone Eliminator"},
     {L"Remove Highs"}},
    {Pack::Purlane,
     L"Purlane",
     L"PRL",
     {L"Audio Polish", L"Auto Mute", L"Cleaner", L"Hum Remover", L"Noise Fader", L"Noise Reducer"},
     {}},
    {Pack::Workhaven,
     L"Workhaven",
     L"WKH",
     {L"Bass Boost", L"Compactor", L"Crisper", L"Dual Compressor", L"Dual Expander", L"Expander",
      L"Monofier", L"Sharpener", L"Tone Compressor", L"Tone Expander"},
     {L"Stereoizer"}},
};

// The folders of a standard 64-bit Windows (and of a fresh Wine prefix).
const std::wstring kProgramFiles = L"C:\\Program Files";
const std::wstring kProgramFiles32 = L"C:\\Program Files (x86)";
// Proposed target folders end in a backslash, so the expected ones do too.
const std::wstring kProToolsPlugIns =
    L"C:\\Program Files (x86)\\Common Files\\Digidesign\\DAE\\Plug-Ins\\";

const wchar_t kVst64Key[] = L"SOFTWARE\\VST";
// The 32-bit view's key, written through the 64-bit view under its redirected path.
const wchar_t kVst32Key[] = L"SOFTWARE\\WOW6432Node\\VST";

std::wstring KitFolder(const KitCase& kit) {
    // Ends in a backslash, so stripping it from a collected file leaves a relative path such as
    // "x64\…".
    return WindowsPath(KIT_STAGE_FOLDER) + L"\\" + kit.name + L"\\";
}

std::vector<std::wstring> Libraries(const wchar_t* folder,
                                    const std::vector<std::wstring>& effects) {
    std::vector<std::wstring> files;
    for (const std::wstring& effect : effects)
        files.push_back(std::wstring(folder) + L"\\Tidemar " + effect + L".dll");
    return files;
}

std::wstring Widened(const std::string& text) {
    // Each char becomes one wchar_t of the same value, so only ASCII text keeps its characters.
    return std::wstring(text.begin(), text.end());
}

// The host's VST folder value in the 64-bit registry view; an empty folder deletes the key.
void SetHostFolder(const wchar_t* key, const std::wstring& folder) {
    // The whole key is deleted first, so no earlier value survives; its result is ignored, so a
    // missing key is fine.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
    if (folder.empty()) return;
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    // The byte count includes the terminating zero.
    RegSetValueExW(handle, L"VSTPluginsPath", 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}

// One platform section as the setup program reads it.
struct Section {
    std::wstring caption, mainText, mainTextEmpty;
    // Kept sorted so the comparison does not depend on the order the manager collects them.
    std::vector<std::wstring> files;      // relative to the kit folder, sorted
    std::vector<std::wstring> folders;    // the proposed target folders, in order
    std::vector<std::wstring> unmatched;  // "Files" items that name no file of the kit
};

std::vector<Section> ReadSections(const KitCase& kit) {
    const std::wstring folder = KitFolder(kit);
    // The manager is rooted at the kit folder, as SetupMate is when started beside the
    // description.
    InstallManager manager(GetModuleHandleW(nullptr), 107, Text(folder));
    TiXmlDocument description;
    std::vector<Section> sections;
    // An unreadable description, or one without the root element, yields no sections, which the
    // section counts in the tests then reject.
    if (!LoadXmlFile(description, Text(folder + kit.name + L".ixml"))) return sections;
    const TiXmlElement* root = description.FirstChildElement("SetupMate");
    for (const TiXmlElement* platform = root ? root->FirstChildElement("Platform") : nullptr;
         platform; platform = platform->NextSiblingElement("Platform")) {
        Section section;
        const TiXmlElement* dialog = platform->FirstChildElement("Dialog");
        section.caption = Wide(ChildText(dialog, "Caption"));
        section.mainText = Wide(ChildText(dialog, "MainText"));
        section.mainTextEmpty = Wide(ChildText(dialog, "MainTextEmpty"));
        // A source under the kit folder loses that prefix; one outside it stays absolute, so it
        // cannot match an expected relative name.
        for (const std::wstring& source : Strings(manager.CollectSourceFiles(platform)))
            section.files.push_back(source.compare(0, folder.size(), folder) == 0
                                        ? source.substr(folder.size())
                                        : source);
        section.files = Sorted(section.files);
        const TiXmlElement* files = platform->FirstChildElement("Files");
        for (const TiXmlElement* item = files ? files->FirstChildElement("Item") : nullptr; item;
             item = item->NextSiblingElement("Item")) {
            const char* name = item->Attribute("name");
            // An item without a name attribute is checked as an empty pattern.
            const std::wstring pattern = Widened(name ? name : "");
            if (FileFinder::Find(Text(pattern), Text(folder), true).IsEmpty())
                section.unmatched.push_back(pattern);
        }
        TDUnicodeStringList noUninstall;
        // ProposeTargets fills noUninstall with files it would not remove; any entry fails the
        // expectation.
        section.folders = Strings(manager.ProposeTargets(platform, noUninstall));
        EXPECT_TRUE(noUninstall.IsEmpty()) << "every installed file is removed at uninstall";
        sections.push_back(section);
    }
    return sections;
}

// The registry file: its key and its values, unescaped.
struct RegistryFile {
    std::vector<std::string> lines;
    std::string Value(const std::string& name) const {
        // A line matches when it starts with the quoted name, "=" and an opening quote, is longer
        // than that and ends in a quote; the first such line wins.
        const std::string start = "\"" + name + "\"=\"";
        for (const std::string& line : lines)
            if (line.compare(0, start.size(), start) == 0 && line.size() > start.size() &&
                line.back() == '"') {
                std::string value;
                const std::string escaped =
                    line.substr(start.size(), line.size() - start.size() - 1);
                for (size_t i = 0; i < escaped.size(); ++i)
                    value +=
                        escaped[i] == '\\' && i + 1 < escaped.size() ? escaped[++i] : escaped[i];
                return value;
            }
        // "<missing>" never equals a folder, so an absent value fails the comparison.
        return "<missing>";
    }
};

RegistryFile ReadRegistryFile(const KitCase& kit) {
    const std::string text = ScratchFolder::ReadBytes(KitFolder(kit) + kit.name + L".reg");
    RegistryFile registry;
    // Splits on LF; a final LF adds no empty line, and an empty text gives no lines.
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A CR before the LF is dropped, so files with CR LF endings compare the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        registry.lines.push_back(line);
    }
    return registry;
}

// Pro Tools' folders, as its installation leaves them: the plug-in folder and its neighbour for
// plug-ins put aside.
const std::wstring kProToolsRoot = L"C:\\Program Files (x86)\\Common Files\\Digidesign";

void InstallProTools() {
    // Both folders are made, as the installer's check for the plug-in folder finds them; the other
    // test in SetUp and TearDown expects them created and then removed.
    ScratchFolder::MakeFolders(kProToolsRoot + L"\\DAE\\Plug-Ins");
    ScratchFolder::MakeFolders(kProToolsRoot + L"\\DAE\\Plug-Ins (Unused)");
}

class Kits : public testing::Test {
protected:
    void SetUp() override { InstallProTools(); }
    void TearDown() override {
        // An empty folder deletes both host keys, so a host folder set by one test does not reach
        // the next.
        SetHostFolder(kVst64Key, L"");
        SetHostFolder(kVst32Key, L"");
        ScratchFolder::RemoveTree(kProToolsRoot);
    }
};

TEST_F(Kits, SetupMateFindsOneDescriptionInEachKit) {
    for (const KitCase& kit : kKits) {
        InstallManager manager(GetModuleHandleW(nullptr), 107, Text(KitFolder(kit)));
        // Exactly one description per kit, named after the kit.
        EXPECT_EQ(Strings(manager.FindScripts()),
                  std::vector<std::wstring>{std::wstring(kit.name) + L".ixml"})
            << kit.name;
    }
}

TEST_F(Kits, DescriptionsNameThePacksFilesAndTheirFolders) {
    for (const KitCase& kit : kKits) {
        SCOPED_TRACE(kit.name);
        const std::wstring pack = kit.name;
        std::vector<Section> expected;
        // Sections in order: the 64-bit libraries to the default folder, the 32-bit ones if any,
        // both central files to one folder, then the plug-in files. Captions and texts are left
        // empty because only files and folders are compared field by field.
        expected.push_back({L"",
                            L"",
                            L"",
                            Sorted(Libraries(L"x64", kit.effects64)),
                            {kProgramFiles + L"\\VSTPlugins\\"}});
        if (!kit.effects32.empty())
            expected.push_back({L"",
                                L"",
                                L"",
                                Sorted(Libraries(L"x86", kit.effects32)),
                                {kProgramFiles32 + L"\\VSTPlugins\\"}});
        expected.push_back({L"",
                            L"",
                            L"",
                            {L"x64\\" + std::wstring(kit.abbreviation) + L"64.pkc",
                             L"x86\\" + std::wstring(kit.abbreviation) + L".pkc"},
                            {kProgramFiles + L"\\Tidemar\\" + pack + L"\\"}});
        expected.push_back({L"",
                            L"",
                            L"",
                            {L"ProTools\\" + pack + L".dpm", L"ProTools\\" + pack + L".dpm.rsr"},
                            {kProToolsPlugIns}});

        const std::vector<Section> sections = ReadSections(kit);
        ASSERT_EQ(sections.size(), expected.size());
        std::vector<std::wstring> captions;
        for (size_t i = 0; i < sections.size(); ++i) {
            EXPECT_EQ(sections[i].files, expected[i].files) << "section " << i;
            EXPECT_EQ(sections[i].folders, expected[i].folders) << "section " << i;
            // A description names only files its kit ships.
            EXPECT_EQ(sections[i].unmatched, std::vector<std::wstring>{}) << "section " << i;
            // Every window speaks to the user: a caption of the pack, a text for both cases.
            EXPECT_EQ(sections[i].caption.compare(0, 8 + pack.size(), L"Tidemar " + pack), 0)
                << sections[i].caption;
            EXPECT_NE(sections[i].mainText.find(L'\n'), std::wstring::npos) << "section " << i;
            EXPECT_NE(sections[i].mainTextEmpty.find(L'\n'), std::wstring::npos) << "section " << i;
            captions.push_back(sections[i].caption);
        }
        std::sort(captions.begin(), captions.end());
        // After sorting, std::unique returns end only if no two captions are equal.
        EXPECT_EQ(std::unique(captions.begin(), captions.end()), captions.end())
            << "one caption per window";
    }
}

TEST_F(Kits, VstHostsFoldersComeFirstAndTheDefaultFolderOnce) {
    const struct {
        std::wstring host64, host32;
        std::vector<std::wstring> folders64, folders32;
    } cases[] = {
        // The hosts' own folders, then the common defaults.
        {L"D:\\Audio\\VST64",
         L"D:\\Audio\\VST32\\",
         {L"D:\\Audio\\VST64\\", kProgramFiles + L"\\VSTPlugins\\"},
         {L"D:\\Audio\\VST32\\", kProgramFiles32 + L"\\VSTPlugins\\"}},
        // A host folder that is the default, spelt otherwise, gives one row (the host's).
        {L"c:\\program files\\vstplugins",
         L"C:\\Program Files (x86)\\Hosts\\..\\VSTPLUGINS",
         {L"c:\\program files\\vstplugins\\"},
         {L"C:\\Program Files (x86)\\VSTPLUGINS\\"}},
    };
    const KitCase& workhaven = kKits[3];
    for (const auto& c : cases) {
        SetHostFolder(kVst64Key, c.host64);
        SetHostFolder(kVst32Key, c.host32);
        const std::vector<Section> sections = ReadSections(workhaven);
        // Four sections, since this kit has both 64-bit and 32-bit libraries.
        ASSERT_EQ(sections.size(), 4u);
        EXPECT_EQ(sections[0].folders, c.folders64) << c.host64;
        EXPECT_EQ(sections[1].folders, c.folders32) << c.host32;
    }
}

TEST_F(Kits, ProToolsFolderIsProposedOnlyWhereProToolsKeepsIt) {
    for (const bool installed : {true, false}) {
        // Removed first because SetUp has already made the folders; the install case then makes
        // them again.
        ScratchFolder::RemoveTree(kProToolsRoot);
        if (installed) InstallProTools();
        for (const KitCase& kit : kKits) {
            const std::vector<Section> sections = ReadSections(kit);
            ASSERT_FALSE(sections.empty());
            // The plug-in section is the last, and its folder list is empty when the plug-in
            // folder is absent.
            EXPECT_EQ(sections.back().folders, installed
                                                   ? std::vector<std::wstring>{kProToolsPlugIns}
                                                   : std::vector<std::wstring>{})
                << kit.name << (installed ? " with" : " without") << " Pro Tools";
        }
    }
}

TEST_F(Kits, RegistryFileNamesTheCentralsFolderUnderTheProductKey) {
    for (const KitCase& kit : kKits) {
        SCOPED_TRACE(kit.name);
        const RegistryFile registry = ReadRegistryFile(kit);
        // At least the header, the key and one value.
        ASSERT_GE(registry.lines.size(), 3u);
        EXPECT_EQ(registry.lines[0], "REGEDIT4");
        const std::string key = std::string("[HKEY_CURRENT_USER\\Software\\Tidemar\\") +
                                GetPackData(kit.pack).productTitle + "]";
        EXPECT_NE(std::find(registry.lines.begin(), registry.lines.end(), key),
                  registry.lines.end())
            << key;

        // Both bitnesses' values name the folder of the central's section, as proposed.
        const std::vector<Section> sections = ReadSections(kit);
        ASSERT_GE(sections.size(), 3u);
        // The central's section is second from the end, just before the plug-in section.
        const Section& centrals = sections[sections.size() - 2];
        ASSERT_EQ(centrals.folders.size(), 1u);
        // Drops the final backslash, e.g. "C:\Program Files\X\Y\" becomes "C:\Program Files\X\Y",
        // the form the registry values hold.
        const std::wstring folder = centrals.folders[0].substr(0, centrals.folders[0].size() - 1);
        EXPECT_EQ(Widened(registry.Value("Install Path 64")), folder);
        EXPECT_EQ(Widened(registry.Value("Install Path")), folder);
    }
}

}  // namespace
