// The four i686 plug-in centrals themselves, loaded from the pack's "Install Path" folder and
// called as the 32-bit effect libraries call them: CreatePlugCentral (cdecl) with an i686
// fixture effect of the tests' own, then the object's virtual functions (thiscall, as mingw's
// i686 C++ calls them) with the stack aligned to 4 bytes only. The expectations are the x86_64
// twins' (CentralCases.h). The help viewer is not started: the shell's call is captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CentralCases.h"
#include "Implementation.h"
#include "Pe32Files.h"
#include "Runner.h"
#include "VstInterface.h"

namespace {

using central_cases::Pack;

// IPlugCentral's virtual table.
enum Slot {
    kGetEditor = 0,
    kRelease = 1,
    kShowOptions = 2,
    kGetKnobsDragVertical = 3,
    kShowHelp = 4
};

struct ShellCall {
    uint32_t window;
    std::string verb, file, parameters;
    bool directory;
    int32_t show;
};
std::vector<ShellCall> gShellCalls;

std::string Text(const char* text) {
    return text ? text : "(null)";
}

PE32_WINAPI uint32_t CapturedShellExecuteA(uint32_t window, const char* verb, const char* file,
                                           const char* parameters, const char* directory,
                                           int32_t show) {
    gShellCalls.push_back(
        {window, Text(verb), Text(file), Text(parameters), directory != nullptr, show});
    return 42;  // above 32: started
}

uint32_t Word(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// The fixture effect DLL's exports.
class Fixture {
public:
    Fixture() : module_(pe32::Load(PE32_FIXTURE_EFFECT)) {}
    ~Fixture() { pe32::Free(module_); }
    void SetHost(const std::string& vendor, const std::string& product) {
        pe32::Call(Export("FixtureSetHost"), {Word(vendor.c_str()), Word(product.c_str())});
    }
    uint32_t New(int params = -1) {
        return static_cast<uint32_t>(pe32::Call(Export("FixtureNew"), {pe32::Arg(params)}));
    }
    void Delete(uint32_t effect) { pe32::Call(Export("FixtureDelete"), {effect}); }
    AEffect* Record(uint32_t effect) {
        return reinterpret_cast<AEffect*>(
            static_cast<uintptr_t>(pe32::Call(Export("FixtureRecord"), {effect})));
    }
    // The editor's rectangle as a host asks it, through the effect's dispatcher.
    ERect EditorRect(uint32_t effect) {
        AEffect* record = Record(effect);
        ERect* rect = nullptr;
        const uint32_t answered = static_cast<uint32_t>(
            pe32::Call(Word(reinterpret_cast<const void*>(record->dispatcher)),
                       {Word(record), pe32::Arg(int32_t{effEditGetRect}), 0, 0, Word(&rect), 0}));
        EXPECT_EQ(answered, 1u);
        return rect ? *rect : ERect{-1, -1, -1, -1};
    }
    bool HasEditorFlag(uint32_t effect) { return (Record(effect)->flags & effFlagsHasEditor) != 0; }

private:
    uint32_t Export(const char* name) {
        const uint32_t address = pe32::Export(module_, name);
        EXPECT_NE(address, 0u) << name;
        return address;
    }
    pe32::Handle module_;
};

// One central library, loaded from its pack's install folder as the effect libraries load it.
class Central {
public:
    explicit Central(const Pack& pack) : pack_(pack) {
        pe32::SetRegistryString(pe32::kLocalMachine, central_cases::ProductKey(pack),
                                "Install Path", InstallFolder());
        module_ = pe32::Load(InstallFolder() + "\\" + pack.file32);
        create_ = pe32::Export(module_, "CreatePlugCentral");
    }
    ~Central() { pe32::Free(module_); }
    static std::string InstallFolder() { return pe32::ToWindowsPath(PE32_CENTRALS_FOLDER); }

    uint32_t Create(uint32_t effect) {
        return static_cast<uint32_t>(pe32::Call(create_, {effect, Word(pack_.packName)}));
    }
    static uint32_t Member(uint32_t object, Slot slot, std::initializer_list<uint32_t> args = {}) {
        return static_cast<uint32_t>(
            pe32::CallMember(pe32::VirtualFunction(object, slot), object, args));
    }
    static uint32_t GetEditor(uint32_t object) { return Member(object, kGetEditor); }
    static bool GetKnobsDragVertical(uint32_t object) {
        return (Member(object, kGetKnobsDragVertical) & 0xff) != 0;  // a bool: AL
    }
    static void Release(uint32_t object) { Member(object, kRelease); }

    uint32_t createExport() const { return create_; }

private:
    const Pack& pack_;
    pe32::Handle module_ = 0;
    uint32_t create_ = 0;
};

class Central32Test : public ::testing::Test {
protected:
    void SetUp() override {
        pe32::ClearRegistry();
        gShellCalls.clear();
        pe32::Implement("shell32.dll", "ShellExecuteA",
                        reinterpret_cast<const void*>(&CapturedShellExecuteA));
        fixture_.SetHost("Tidemar Labs", "Test Host");
    }
    void TearDown() override {
        pe32::ClearRegistry();
        pe32::Unimplement("shell32.dll");
    }
    Fixture fixture_;
};

// Each central, Purlane's too: an object with an editor for the fixture effect, one without for
// no effect, the pack options' preference, and help opened at the pack's own help file in the
// install folder; the library unloads with its last free.
TEST_F(Central32Test, EachCentralAnswersObjectsEditorsAndItsPacksHelp) {
    for (const Pack& pack : central_cases::kPacks) {
        SCOPED_TRACE(pack.file32);
        gShellCalls.clear();
        {
            Central central(pack);
            ASSERT_NE(central.createExport(), 0u);
            const uint32_t effect = fixture_.New();
            const uint32_t object = central.Create(effect);
            ASSERT_NE(object, 0u);
            EXPECT_NE(Central::GetEditor(object), 0u);
            EXPECT_TRUE(fixture_.HasEditorFlag(effect));
            EXPECT_FALSE(Central::GetKnobsDragVertical(object));
            EXPECT_GT(Central::Member(object, kShowHelp, {0, pe32::Arg(int32_t{7})}), 32u);
            ASSERT_EQ(gShellCalls.size(), 1u);
            const ShellCall& call = gShellCalls[0];
            EXPECT_EQ(call.window, 0u);
            EXPECT_EQ(call.verb, "open");
            EXPECT_EQ(call.file, "hh");
            EXPECT_EQ(call.parameters,
                      central_cases::HelpArguments(7, Central::InstallFolder(), pack));
            EXPECT_FALSE(call.directory);
            EXPECT_EQ(call.show, 1);  // SW_SHOWNORMAL
            Central::Release(object);
            fixture_.Delete(effect);

            const uint32_t bare = central.Create(0);
            ASSERT_NE(bare, 0u);
            EXPECT_EQ(Central::GetEditor(bare), 0u);
            EXPECT_FALSE(Central::GetKnobsDragVertical(bare));
            Central::Release(bare);
        }
        EXPECT_EQ(pe32::Loaded(pack.file32), 0u);
    }
}

// Without the install folder's value, help shows nothing and answers 0.
TEST_F(Central32Test, HelpWithoutTheInstallPathShowsNothing) {
    Central central(central_cases::kPacks[2]);
    pe32::DeleteRegistryKey(pe32::kLocalMachine,
                            central_cases::ProductKey(central_cases::kPacks[2]));
    const uint32_t object = central.Create(0);
    ASSERT_NE(object, 0u);
    EXPECT_EQ(Central::Member(object, kShowHelp, {0, pe32::Arg(int32_t{300})}), 0u);
    EXPECT_TRUE(gShellCalls.empty());
    Central::Release(object);
}

TEST_F(Central32Test, HostDetectionDecidesTheEditor) {
    for (const Pack& pack : central_cases::kPacks) {
        Central central(pack);
        for (const auto& c : central_cases::kHosts) {
            SCOPED_TRACE(std::string(pack.file32) + ": " + c.vendor + " " + c.product);
            fixture_.SetHost(c.vendor, c.product);
            const uint32_t effect = fixture_.New();
            const uint32_t object = central.Create(effect);
            ASSERT_NE(object, 0u);
            EXPECT_EQ(Central::GetEditor(object) != 0, c.editor);
            EXPECT_EQ(fixture_.HasEditorFlag(effect), c.editor);
            Central::Release(object);
            fixture_.Delete(effect);
        }
    }
}

TEST_F(Central32Test, EditorRectangleFollowsTheParameterCount) {
    Central central(central_cases::kTonvale);
    for (const auto& c : central_cases::kEditorWidths) {
        SCOPED_TRACE(std::to_string(c.params) + " parameters");
        const uint32_t effect = fixture_.New(static_cast<int>(c.params));
        const uint32_t object = central.Create(effect);
        ASSERT_NE(object, 0u);
        const ERect r = fixture_.EditorRect(effect);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, central_cases::kEditorHeight);
        EXPECT_EQ(r.right, c.width);
        Central::Release(object);
        fixture_.Delete(effect);
    }
}

// The first effect of a freshly loaded library reads the preference; a second instance gets its
// own editor, and the preference it sees is the one read then.
TEST_F(Central32Test, KnobPreferenceFromTheRegistryReadOncePerLibrary) {
    using central_cases::Root;
    for (const auto& c : central_cases::kKnobSettings) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        pe32::ClearRegistry();
        if (c.root != Root::None)
            pe32::SetRegistryString(c.root == Root::User ? pe32::kCurrentUser : pe32::kLocalMachine,
                                    central_cases::kCommonKey, "Knobs Drag Vertical", c.text);
        Central central(central_cases::kPacks[2]);
        const uint32_t first = fixture_.New();
        const uint32_t a = central.Create(first);
        EXPECT_EQ(Central::GetKnobsDragVertical(a), c.vertical);
        pe32::SetRegistryString(pe32::kCurrentUser, central_cases::kCommonKey,
                                "Knobs Drag Vertical", c.vertical ? "no" : "yes");
        const uint32_t second = fixture_.New();
        const uint32_t b = central.Create(second);
        EXPECT_EQ(Central::GetKnobsDragVertical(b), c.vertical);
        EXPECT_NE(Central::GetEditor(a), 0u);
        EXPECT_NE(Central::GetEditor(b), 0u);
        EXPECT_NE(Central::GetEditor(a), Central::GetEditor(b));
        Central::Release(b);
        Central::Release(a);
        fixture_.Delete(second);
        fixture_.Delete(first);
    }
}

}  // namespace
