/*
 * Builds a pack's effect group from its descriptor: maker and product, the bridge's view kind, and
 * one AudioSuite effect type per factory in the pack's table. Every type gets the same selectors
 * and stem formats.
 */
#include "NoUIGroup.h"

#include <memory>
#include <vector>

#include "CNoUIView.h"
#include "FilterWrap.h"
#include "NoUIProcess.h"
#include "PackDescriptor.h"
#include "ViewSymbols.h"

CNoUIGroup::CNoUIGroup(const PackDescriptor& pack) : pack_(pack) {
    SetManufacturer(pack.manufacturerName, pack.manufacturerId);
    SetProduct(pack.productName, static_cast<uint32_t>(pack.productId));
}

int32_t CNoUIGroup::Initialize() {
    int32_t status = CDSPProcessGroup::Initialize();
    RegisterViewKeywords();
    RegisterViewKind(kNoUIViewKind, &CreateNoUIView);
    return status;
}

void CNoUIGroup::BuildEffectTypes() {
    std::vector<std::unique_ptr<CEffectTypeAS>> types;
    types.reserve(kEffectFactoryTableSize);
    for (size_t j = 0; j < kEffectFactoryTableSize; ++j) {
        EffectFactory factory = pack_.effectFactories[j];
        // A null entry ends the table early; there are never more than kEffectFactoryTableSize
        // entries.
        if (!factory) break;
        // Each factory runs once just to read the effect's id and name. The probe process is
        // deleted at the end of each iteration.
        std::unique_ptr<IProcessInstance> probe(factory());
        auto* process = dynamic_cast<CNoUIProcessAS*>(probe.get());
        // A factory whose product is not a CNoUIProcessAS, or has no definition, gets no type.
        if (!process) continue;
        CFilterWrap* effect = process->GetEffect();
        if (!effect) continue;
        std::unique_ptr<CEffectTypeAS> type(
            new CEffectTypeAS(static_cast<uint32_t>(effect->GetID()), kPlugInID, 0));
        // The display name; the buffer has room for the longest name of the catalogue and more,
        // and a longer name is cut to fit.
        char name[256] = {};
        effect->GetName(name);
        // Names keep at most kNameSize - 1 (31) characters.
        name[kNameSize - 1] = 0;
        type->SetName(name);
        ConfigureEffectType(type.get());
        type->SetProcessFactory(factory);
        types.push_back(std::move(type));
    }
    // Each type stays owned here until the group holds it.
    for (auto& type : types) {
        AddEffectType(type.get());
        type.release();
    }
}

void CNoUIGroup::ConfigureEffectType(CEffectTypeAS* type) {
    type->SetSelectorDefault(6);
    type->AddSelector(61);
    type->AddSelector(8);
    type->AddSelector(55);
    type->DefineStemFormats(1, 1, 0);
}
