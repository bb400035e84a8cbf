// The process group of a pack's Pro Tools library: an effect group that names the pack's product
// and maker, registers one AudioSuite effect type per entry of the pack's effect factory table and
// the view kind "NoUIView" of the bridge's processes.
#pragma once

#include "EffectGroup.h"
#include "EffectTypeAS.h"

struct PackDescriptor;

class CNoUIGroup : public CEffectGroup {
public:
    static constexpr uint32_t kPlugInID = 0xABCDEF00u;
    static constexpr size_t kNameSize = 32;

    explicit CNoUIGroup(const PackDescriptor& pack);

    int32_t Initialize() override;
    void BuildEffectTypes() override;
    // The selectors and stem formats every type of the bridge has.
    void ConfigureEffectType(CEffectTypeAS* type);

private:
    const PackDescriptor& pack_;
};

// The group of the library's own pack (the library's pack file defines it).
CNoUIGroup* CreateNoUIGroupOfPack();
