// The four packs and the constants every library of a pack carries.
#pragma once

enum class Pack { Mirelle, Tonvale, Purlane, Workhaven };

struct PackConstants {
    Pack pack;
    const char* productKey;   // under "Software\Tidemar\"
    const char* central64;    // plug-in central file of the 64-bit builds
    const char* central32;    // plug-in central file of the 32-bit builds
    const char* displayName;  // handed to CreatePlugCentral
};

inline const PackConstants& GetPackConstants(Pack pack) {
    static const PackConstants kPacks[] = {
        {Pack::Mirelle, "Tidemar Audio Mirelle for Windows", "MRL64.pkc", "MRL.pkc",
         "Tidemar Mirelle"},
        {Pack::Tonvale, "Tidemar Audio Tonvale for Windows", "TNV64.pkc", "TNV.pkc",
         "Tidemar Tonvale"},
        {Pack::Purlane, "Tidemar Audio Purlane for Windows", "PRL64.pkc", "PRL.pkc",
         "Tidemar Purlane"},
        {Pack::Workhaven, "Tidemar Audio Workhaven for Windows", "WKH64.pkc", "WKH.pkc",
         "Tidemar Workhaven"},
    };
    return kPacks[static_cast<int>(pack)];
}
