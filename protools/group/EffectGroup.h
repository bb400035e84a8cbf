// The group of a pack of effects: a DSP process group that carries the manufacturer's and the
// product's names and ids, answers the host's identity questions about the group and its effect
// types, stamps and checks settings chunks with those ids, builds the category path under which
// the pack's processes appear, and adds the pack's effect types (BuildEffectTypes).
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "DSPProcessGroup.h"
#include "EffectType.h"

class CEffectGroup : public CDSPProcessGroup {
public:
    CEffectGroup();

    // Names may hold several variants separated by line feeds, the longest first.
    void SetManufacturer(const char* name, uint32_t id);
    void SetProduct(const char* name, uint32_t id);
    // AddProcessType with the type (null throws AddProcessTypeEx).
    void AddEffectType(CEffectType* type);
    // "Plug-Ins/<manufacturer>/<product>/<low byte of the product id>", built once; text holds at
    // least 256 bytes.
    void GetCategoryPath(char* text);

    // Creates the pack's effect types and adds them.
    virtual void BuildEffectTypes() = 0;

    void CreateProcessTypes() override;
    int32_t GetProductID() override;
    int32_t GetManufacturerName(int32_t maximum, char* text) override;
    int32_t GetGroupName(char* text, int32_t maximum) override;
    int32_t GetGroupKind() override;
    int32_t GetTypeIdentity(int32_t number, uint32_t* manufacturer, uint32_t* plugIn,
                            uint32_t* typeID) override;
    int32_t IsSelectorSupported(uint32_t key, int32_t selector, int32_t* answer) override;
    int32_t GetChunk(uint32_t key, int32_t inst, uint32_t id, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(uint32_t key, int32_t inst, uint32_t id, SFicPlugInChunk* chunk) override;
    int32_t CompareActiveChunk(uint32_t key, int32_t inst, SFicPlugInChunk* chunk,
                               unsigned char* equal) override;
    int32_t ResolvePlugInSpec(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs) override;
    int32_t MatchPlugInSpec(SFicPlugInSpec* spec, int32_t kind, int32_t inputs, int32_t outputs,
                            int32_t inputFormat, int32_t outputFormat) override;

private:
    std::string m_manufacturerName;
    uint32_t m_manufacturerID = 0;
    std::string m_productName;
    uint32_t m_productID = 0;
    std::set<int32_t> m_selectors;
    std::string m_categoryPath;
};
