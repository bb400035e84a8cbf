// The resource files the build writes for the four Pro Tools libraries: read back in the classic
// layout they hold exactly what their descriptions say; the 'cfrg' and 'thng' fields come out as
// intended once the library's own byte swap has run; and every resource that the library asks
// for while the host opens it and creates a process of each effect type is in the file.
#include <gtest/gtest.h>

// Before any header that brings in the system headers, whose macros rename members of the views'
// host.
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CPlugInView.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "HostServices.h"
#include "ICustomUI.h"
#include "NoUIGroup.h"
#include "NoUIProcess.h"
#include "PackDescriptor.h"
#include "PlugInEntry.h"
#include "ProcessGroupInterface.h"
#include "ResourceDescription.h"
#include "ResourceFork.h"
#include "ResourceSwap.h"

namespace {

// The name finds both the pack's description and its shipped file; the subtype is padded with
// spaces to four characters.
struct PackCase {
    Pack pack;
    const char* name;
    const char* subtype;  // the component subtype of the pack's 'thng'
};

const PackCase kPacks[] = {
    {Pack::Mirelle, "Mirelle", "MRL "},
    {Pack::Tonvale, "Tonvale", "TNV "},
    {Pack::Purlane, "Purlane", "PRL "},
    {Pack::Workhaven, "Workhaven", "WKH "},
};

using Key = std::pair<uint32_t, int16_t>;

// Packs the first four characters of text in the same order as FourCharCode. text must hold at
// least four characters.
uint32_t Code(const char* text) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint8_t(text[3]);
}

// Renders a type as its four characters for trace and failure messages.
std::string TypeText(uint32_t type) {
    char text[5];
    FourCharCodeToText(type, text);
    return text;
}

// Reads "<pack>.dpm.rsr" from RESOURCE_FILE_DIR. Failures are recorded with EXPECT and do not stop
// the test, so a missing file yields no bytes and a failed read, and the callers' size or lookup
// checks then fail.
std::vector<SResourceEntry> ReadShippedFile(const std::string& pack) {
    const std::string path = std::string(RESOURCE_FILE_DIR) + "/" + pack + ".dpm.rsr";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::vector<SResourceEntry> resources;
    EXPECT_TRUE(ReadResourceFork(bytes.data(), bytes.size(), resources)) << path;
    return resources;
}

// The map holds pointers into resources, so that vector must outlive it. A repeated type and id
// keeps only the last entry.
std::map<Key, const SResourceEntry*> ByKey(const std::vector<SResourceEntry>& resources) {
    std::map<Key, const SResourceEntry*> map;
    for (const SResourceEntry& entry : resources) map[{entry.type, entry.id}] = &entry;
    return map;
}

// The Native readers take a field in the host's byte order, as the library's swap leaves it;
// memcpy allows any offset without an alignment demand. The caller keeps the offset plus width
// within the data.
uint32_t Native32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
int16_t Native16(const std::vector<uint8_t>& bytes, size_t at) {
    int16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}
// The Big readers take a field as the classic layout stores it, most significant byte first.
uint32_t Big32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}
uint16_t Big16(const std::vector<uint8_t>& bytes, size_t at) {
    return uint16_t(bytes[at] << 8 | bytes[at + 1]);
}
// Gives "(cut)" when the offset is past the end or the length byte runs past the data. For
// example, the bytes {5, 'a'} at offset 0 leave 2 - 0 - 1 = 1 byte for a length of 5.
std::string PString(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes.size() > at && bytes.size() - at - 1 >= bytes[at]
               ? std::string(bytes.begin() + long(at) + 1, bytes.begin() + long(at) + 1 + bytes[at])
               : std::string("(cut)");
}

// The counts must match and every described key must be found with equal contents, so the shipped
// file holds nothing beyond its description. The data sizes are compared before the bytes, which
// gives a short message when only the length is wrong.
TEST(ResourceFiles, EachFileHoldsWhatItsDescriptionSays) {
    for (const PackCase& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        std::vector<SResourceEntry> described;
        std::string error;
        ASSERT_TRUE(ReadResourceDescription(
            std::string(RESOURCE_DESCRIPTION_DIR) + "/" + pack.name + ".rdesc", described, error))
            << error;
        const std::vector<SResourceEntry> shipped = ReadShippedFile(pack.name);
        ASSERT_EQ(shipped.size(), described.size());
        const auto inFile = ByKey(shipped);
        for (const SResourceEntry& want : described) {
            SCOPED_TRACE(TypeText(want.type) + " " + std::to_string(want.id));
            auto found = inFile.find({want.type, want.id});
            ASSERT_NE(found, inFile.end());
            EXPECT_EQ(found->second->name, want.name);
            EXPECT_EQ(found->second->attributes, want.attributes);
            EXPECT_EQ(found->second->data.size(), want.data.size());
            EXPECT_EQ(found->second->data, want.data);
        }
    }
}

// What the host reads as numbers after the library's swap: the code fragment's architecture,
// the component's description and the resources it names; the rest stays big-endian.
TEST(ResourceFiles, CodeFragmentAndComponentReadAsIntendedAfterTheSwap) {
    for (const PackCase& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        const std::vector<SResourceEntry> shipped = ReadShippedFile(pack.name);
        const auto inFile = ByKey(shipped);
        // The code fragment is 'cfrg' 0 and the component is 'thng' 128.
        const auto cfrg = inFile.find({FourCharCode("cfrg"), 0});
        const auto thng = inFile.find({FourCharCode("thng"), 128});
        ASSERT_NE(cfrg, inFile.end());
        ASSERT_NE(thng, inFile.end());

        // The data is copied because the swap callback rewrites the bytes in place; the test
        // requires it to answer 1 for both types.
        std::vector<uint8_t> fragment = cfrg->second->data;
        ASSERT_EQ(fragment.size(), 84u);
        ASSERT_EQ(SwapResourceCallback(0, FourCharCode("cfrg"), 0, fragment.data()), 1);
        EXPECT_EQ(Big16(fragment, 10), 1);  // version
        EXPECT_EQ(Big16(fragment, 30), 1);  // one member
        EXPECT_EQ(Native32(fragment, 32), FourCharCode("x86 "));
        EXPECT_EQ(Big32(fragment, 40), 0x01008000u);  // version 1.0
        EXPECT_EQ(fragment[54], 2);                   // an add-in of the host
        EXPECT_EQ(fragment[55], 1);                   // in the data fork
        EXPECT_EQ(Big32(fragment, 60), 0u);           // the whole fork
        // 52 is 84 - 32: the one member runs from the architecture field at offset 32 to the end
        // of the resource.
        EXPECT_EQ(Big16(fragment, 72), 52);           // member size
        // The member's name starts at 74, as a length byte and its characters. The longest pack
        // name, "Workhaven", has nine characters and ends exactly at 84.
        EXPECT_EQ(PString(fragment, 74), pack.name);

        std::vector<uint8_t> component = thng->second->data;
        ASSERT_EQ(component.size(), 44u);
        ASSERT_EQ(SwapResourceCallback(0, FourCharCode("thng"), 0, component.data()), 1);
        // The first five 32-bit words, at offsets 0 to 16, must read in host order as type, pack
        // subtype, manufacturer and two zero words.
        const uint32_t description[5] = {FourCharCode("dpm "), Code(pack.subtype),
                                         FourCharCode("TdFx"), 0, 0};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Native32(component, 4 * i), description[i]) << i;
        // Four 6-byte entries follow from offset 20, each a type and then a 16-bit id. The last is
        // all zeros, and its id ends at 42 + 2 = 44, the resource's size.
        const struct {
            uint32_t type;
            int16_t id;
        } named[4] = {{FourCharCode("cfrg"), 0},
                      {FourCharCode("STR "), 128},
                      {FourCharCode("STR "), 129},
                      {0, 0}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Native32(component, 20 + 6 * i), named[i].type) << i;
            EXPECT_EQ(Native16(component, 24 + 6 * i), named[i].id) << i;
        }
        const auto name = inFile.find({FourCharCode("STR "), 128});
        ASSERT_NE(name, inFile.end());
        EXPECT_EQ(PString(name->second->data, 0), GetPackDescriptor(pack.pack).productName);
        const auto info = inFile.find({FourCharCode("STR "), 129});
        ASSERT_NE(info, inFile.end());
        // rfind with a start of 0 finds the text only at the beginning, so this checks a prefix.
        EXPECT_EQ(PString(info->second->data, 0).rfind("Tidemar, Inc. AudioSuite effects: ", 0),
                  0u);
    }
}

// A toolbox whose resource fork is the shipped file; it notes every by-name fetch that comes back
// empty and every type whose resources are counted.
class FileToolbox : public CFakeHostToolbox {
public:
    // The fake toolbox gets each resource by type, name and data, without an id, so it can find
    // resources only by name.
    explicit FileToolbox(const std::vector<SResourceEntry>& resources) {
        for (const SResourceEntry& entry : resources)
            AddResource(entry.type, entry.name,
                        std::vector<unsigned char>(entry.data.begin(), entry.data.end()));
    }
    // name is a length-prefixed string, one length byte and then the characters. Every fetch is
    // recorded in call order, under fetched or missing.
    char** GetNamedResource(uint32_t type, const unsigned char* name) override {
        char** found = CFakeHostToolbox::GetNamedResource(type, name);
        const std::string text(reinterpret_cast<const char*>(name) + 1, name[0]);
        (found ? fetched : missing).push_back(TypeText(type) + " \"" + text + "\"");
        return found;
    }
    int16_t CountResources(uint32_t type) override {
        counted.push_back(TypeText(type));
        return CFakeHostToolbox::CountResources(type);
    }
    std::vector<std::string> fetched, missing, counted;
};

// A views' host whose resources are those of the shipped file; it notes what is read by id.
class FileViewHost : public FakeViewHost {
public:
    // present keeps every type and id in the file; this->resources is the base host's store, as
    // the parameter has the same name. Each ppat, PICT and ICON id is also flagged in the base
    // host's per-type tables.
    explicit FileViewHost(const std::vector<SResourceEntry>& resources) {
        for (const SResourceEntry& entry : resources) {
            present.insert({entry.type, entry.id});
            this->resources[{entry.type, entry.id}] = entry.data;
            if (entry.type == FourCharCode("ppat")) pixPats[entry.id] = true;
            if (entry.type == FourCharCode("PICT")) pictures[entry.id] = true;
            if (entry.type == FourCharCode("ICON")) icons[entry.id] = true;
        }
    }
    // The comma operator records the request before the base load runs, so a load that fails is
    // noted too.
    HostPixPat LoadPixPat(int16_t id) override {
        return Note("ppat", id), FakeViewHost::LoadPixPat(id);
    }
    HostHandle LoadPicture(int16_t id) override {
        return Note("PICT", id), FakeViewHost::LoadPicture(id);
    }
    HostHandle LoadIconResource(int16_t id) override {
        return Note("ICON", id), FakeViewHost::LoadIconResource(id);
    }
    HostControl GetNewControl(int16_t id, HostPort port) override {
        return Note("CNTL", id), FakeViewHost::GetNewControl(id, port);
    }
    bool LoadResourceBytes(uint32_t type, int16_t id, std::vector<uint8_t>& bytes) override {
        requested.insert({type, id});
        return FakeViewHost::LoadResourceBytes(type, id, bytes);
    }
    // Only the list id is noted; the index does not enter the key.
    void GetIndString(uint8_t text[256], int16_t listId, int16_t index) override {
        Note("STR#", listId);
        FakeViewHost::GetIndString(text, listId, index);
    }
    // Takes a four-character literal, which gives the type code to record.
    void Note(const char (&type)[5], int16_t id) { requested.insert({FourCharCode(type), id}); }

    std::set<Key> present, requested;
};

// The editor's stand-in: the bridge's view holds one, 272 x 134.
class StillUI : public ICustomUI {
public:
    using ICustomUI::ICustomUI;
    bool Open(BridgeWindow, int16_t, int16_t) override { return true; }
    bool Close() override { return true; }
    int32_t SetControlValue(int32_t, int32_t) override { return 0; }
    void Idle() override {}
    void Draw(int16_t, int16_t, int16_t, int16_t) override {}
    // This size is what the views report for an editor.
    void GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) override {
        *left = *top = 0;
        *right = 272;
        *bottom = 134;
    }
    void SetRect(int16_t, int16_t, int16_t, int16_t) override {}
    void GetControlIndexFromPoint(int16_t, int16_t, int32_t* index) override { *index = 0; }
};
// Handed to SetCustomUIFactory, so each process's view gets a StillUI; the effect argument is not
// used.
ICustomUI* MakeStillUI(INoUIProcess* process, AudioEffect*) {
    return new StillUI(process);
}

class ResourceFilesOpen : public ::testing::Test {
protected:
    // Resetting the host services and the fake DSI makes each test start as if the library had
    // just been loaded.
    void SetUp() override {
        ResetHostServices();
        ResetFakeDsi();
        SetOpenedByHost(false);         // the engine's own open: processes preload their tables
        SetPlugInViewsDisabled(false);  // and make their views
        SetCustomUIFactory(&MakeStillUI);
    }
    // The group lives inside a test, so the global pointer would dangle after it; the factory is
    // cleared too.
    void TearDown() override {
        gProcessGroup = nullptr;
        SetCustomUIFactory(nullptr);
    }
    CFakeHostEngine engine_;
};

TEST_F(ResourceFilesOpen, EveryResourceTheLibraryAsksForIsInItsFile) {
    // The ten tables each effect type loads by name when a process of it is created.
    const char* const kPreloadTypes[] = {"PgTL", "MkTL", "PcTL", "FrTL", "HgTL",
                                         "DgEQ", "DgCP", "DgGT", "BkCS", "BkSF"};
    for (const PackCase& pack : kPacks) {
        SCOPED_TRACE(pack.name);
        const std::vector<SResourceEntry> shipped = ReadShippedFile(pack.name);
        FileToolbox toolbox(shipped);
        FileViewHost views(shipped);
        // Installs views as the views' host for this scope, so the views' loads by id go through
        // it.
        ScopedViewHost useViews(&views);

        CNoUIGroup group(GetPackDescriptor(pack.pack));
        gProcessGroup = &group;
        ASSERT_EQ(group.Initialize(), 0);
        // Types are marked available before the group is asked how many it has.
        ASSERT_EQ(group.MarkProcessTypesAvailable(1), 0);
        int16_t count = 0;
        ASSERT_EQ(group.GetNumProcessTypes(&count), 0);
        ASSERT_EQ(size_t(count), CountPackEffects(GetPackDescriptor(pack.pack)));
        std::vector<std::string> expected;
        // Type numbers run from 1. Creating and then deleting each type's process causes its
        // preloads. The expected list is in type order and then in kPreloadTypes order, each entry
        // named by the type's key.
        for (int32_t number = 1; number <= count; ++number) {
            uint32_t manufacturer = 0, plugIn = 0, key = 0;
            ASSERT_EQ(group.GetTypeIdentity(number, &manufacturer, &plugIn, &key), 0);
            int32_t instance = 0;
            ASSERT_EQ(group.CreateProcess(key, &instance), 0) << TypeText(key);
            ASSERT_EQ(group.DeleteProcess(key, instance), 0);
            for (const char* type : kPreloadTypes)
                expected.push_back(std::string(type) + " \"" + TypeText(key) + "\"");
        }
        // Cleared inside the loop because group goes out of scope at the end of each pass.
        gProcessGroup = nullptr;

        EXPECT_EQ(toolbox.missing, std::vector<std::string>{});
        EXPECT_EQ(toolbox.fetched, expected);  // each type's ten tables, once, by its id
        // Every resource a view asked for by id must be in the file.
        for (const Key& key : views.requested)
            EXPECT_TRUE(views.present.count(key))
                << TypeText(key.first) << " " << key.second << " is not in the file";
        EXPECT_TRUE(views.requested.count({FourCharCode("ppat"), 1001}));
        EXPECT_TRUE(views.requested.count({FourCharCode("ppat"), 1002}));
        // No marker resource: the DSP code classes stay in their ordinary mode.
        for (const SResourceEntry& entry : shipped) EXPECT_NE(entry.type, FourCharCode("PEN "));
    }
}

// The tables the types load answer the host's page questions: an effect's controls after the
// master bypass, n to a page.
TEST_F(ResourceFilesOpen, PageTablesListTheControlsAfterTheBypass) {
    // Uses only the Tonvale pack.
    const std::vector<SResourceEntry> shipped = ReadShippedFile("Tonvale");
    FileToolbox toolbox(shipped);
    FileViewHost views(shipped);
    ScopedViewHost useViews(&views);
    CNoUIGroup group(GetPackDescriptor(Pack::Tonvale));
    gProcessGroup = &group;
    ASSERT_EQ(group.Initialize(), 0);
    const uint32_t graphicEQ = FourCharCode("tdgq");  // nine parameters: controls 2 to 10
    int32_t instance = 0;
    ASSERT_EQ(group.CreateProcess(graphicEQ, &instance), 0);
    for (const char* type : {"PgTL", "MkTL", "PcTL", "FrTL", "HgTL"}) {
        SCOPED_TRACE(type);
        const uint32_t table = Code(type);
        // A page size of -1 asks for the control count; 4 asks for pages of four, and nine
        // controls make 3 pages (4 + 4 + 1).
        EXPECT_EQ(group.GetResourceUnitCount(graphicEQ, instance, table, -1), 9);
        EXPECT_EQ(group.GetResourceUnitCount(graphicEQ, instance, table, 4), 3);  // pages of four
        // The rows list the control numbers page by page; the last page is padded with 0 after
        // control 10.
        const int32_t pages[3][4] = {{2, 3, 4, 5}, {6, 7, 8, 9}, {10, 0, 0, 0}};
        for (int16_t row = 0; row < 3; ++row)
            for (int16_t column = 0; column < 4; ++column)
                EXPECT_EQ(group.GetResourceUnitValue(graphicEQ, instance, table, 4, row, column),
                          pages[row][column])
                    << row << "," << column;
    }
    // DgEQ is not a page table, so the count query answers -1.
    EXPECT_EQ(group.GetResourceUnitCount(graphicEQ, instance, FourCharCode("DgEQ"), 4), -1);
    EXPECT_EQ(group.DeleteProcess(graphicEQ, instance), 0);
}

}  // namespace
