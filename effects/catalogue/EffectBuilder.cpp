#include "EffectBuilder.h"

#include "FilterFactory.h"
#include "FilterWrap.h"

void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo,
                 FilterFactory makeFilter) {
    chain.SetName(table.displayName);
    chain.SetID(table.id);
    if (monoToStereo) chain.SetMonoToStereo(true);

    for (const ChainEntry& entry : table.chain) {
        CFilter* filter = makeFilter(entry.kind);
        if (!filter) continue;  // a kind the factory cannot make: the chain goes without it
        for (int i = 0; i < entry.initialCount; ++i) filter->SetParameter(i, entry.initial[i]);
        chain.AddFilter(filter, false, entry.branch);
        filter->Delete();  // the chain keeps its own clone
    }

    for (int i = 0; i < table.links.count; ++i) {
        const LinkRow& row = table.links[i];
        if (row.mode == LinkMode::AsAdded) continue;
        ParamLink* link = chain.GetLink(i);
        link->filter = row.filter;
        link->param = row.param;
        link->knob = row.knob;
        if (row.mode == LinkMode::Fixed) {
            link->value = row.value;
        } else {
            link->min = row.min;
            link->max = row.max;
        }
    }

    for (const KnobRow& row : table.knobs) {
        const int index = chain.AddKnob();
        chain.SetKnobName(index, row.name, row.label);
        Knob* knob = chain.GetKnob(index);
        knob->display = row.display;
        knob->linkCount = row.linkCount;
        for (int j = 0; j < row.linkCount && j < CFilterWrap::kMaxKnobLinks; ++j)
            knob->links[j] = row.links[j];
    }

    for (int p = 0; p < table.presets.count; ++p) {
        const PresetRow& row = table.presets[p];
        chain.AddProgram(row.name);
        for (int k = 0; k < row.valueCount; ++k) chain.SetProgramValue(p, k, row.values[k]);
    }
}

void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo) {
    BuildEffect(chain, table, monoToStereo, CreateCatalogueFilter);
}
