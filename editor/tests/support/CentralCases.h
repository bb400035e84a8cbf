// What the plug-in central libraries and their pack options answer, as tables shared by the tests
// of the centrals in both bitnesses: the x86_64 libraries under Wine and the i686 ones in the PE32
// runner. Portable: no Windows headers.
#pragma once

#include <cstddef>
#include <string>

namespace central_cases {

// The four centrals with their packs' data.
struct Pack {
    const char* file64;
    const char* file32;
    const char* packName;      // what the effects hand to CreatePlugCentral
    const char* productTitle;  // the registry section of the pack's install folder
    const char* helpFile;
};
inline constexpr Pack kPacks[] = {
    {"MRL64.pkc", "MRL.pkc", "Tidemar Mirelle", "Tidemar Audio Mirelle for Windows",
     "Tidemar Mirelle.chm"},
    {"TNV64.pkc", "TNV.pkc", "Tidemar Tonvale", "Tidemar Audio Tonvale for Windows",
     "Tidemar Tonvale.chm"},
    {"PRL64.pkc", "PRL.pkc", "Tidemar Purlane", "Tidemar Audio Purlane for Windows",
     "Tidemar Purlane.chm"},
    {"WKH64.pkc", "WKH.pkc", "Tidemar Workhaven", "Tidemar Audio Workhaven for Windows",
     "Tidemar Workhaven.chm"},
};
inline constexpr const Pack& kTonvale = kPacks[1];

inline std::string ProductKey(const Pack& pack) {
    return std::string("Software\\Tidemar\\") + pack.productTitle;
}
constexpr char kCommonKey[] = "Software\\Tidemar\\Common";

// The help viewer's arguments for a topic of a pack whose install folder is `folder` (no
// trailing backslash).
inline std::string HelpArguments(int mapId, const std::string& folder, const Pack& pack) {
    return "-mapid " + std::to_string(mapId) + " ms-its:" + folder + "\\" + pack.helpFile;
}

// Host texts and whether the central gives the effect instance an editor.
struct Host {
    const char* vendor;
    const char* product;
    bool editor;
};
inline constexpr Host kHosts[] = {
    {"Pinnacle Systems", "Studio", false}, {"Avid", "Pinnacle Studio 12", false},
    {"Adobe", "Premiere Pro", true},       {"Sony", "Vegas Pro", true},
    {"Grass Valley", "EDIUS", true},       {"Tidemar Labs", "Test Host", true},
    {"pinnacle", "studio", true},
};

// The editor's width by the effect's parameter count; its height is always kEditorHeight.
struct EditorWidth {
    size_t params;
    short width;
};
inline constexpr EditorWidth kEditorWidths[] = {{1, 204}, {2, 204}, {3, 204},
                                                {5, 340}, {9, 612}, {10, 680}};
constexpr short kEditorHeight = 134;

// "Knobs Drag Vertical" under kCommonKey (in no root, the current user's or the machine's) and
// the knob preference the pack options read from it.
enum class Root { None, User, Machine };
struct KnobSetting {
    Root root;
    const char* text;
    bool vertical;
};
inline constexpr KnobSetting kKnobSettings[] = {
    {Root::User, "yes", true},    {Root::User, "YES", true}, {Root::User, "yes ", false},
    {Root::User, "no", false},    {Root::User, "y", false},  {Root::Machine, "yes", true},
    {Root::None, nullptr, false},
};

}  // namespace central_cases
