/*
 * Turns one EffectTable into a CFilterWrap in four passes, filters, link records, knobs and
 * presets, checking each row against the chain's capacity or the row's own arrays before it is
 * used. Every such failure goes through DoesNotFit, which throws std::length_error prefixed with
 * the effect's display name.
 */
#include "EffectBuilder.h"

#include <new>
#include <stdexcept>
#include <string>

#include "FilterFactory.h"
#include "FilterWrap.h"

namespace {

// E.g. a full chain gives "Tidemar Delay: knob Mix beyond the chain".
[[noreturn]] void DoesNotFit(const EffectTable& table, const std::string& what) {
    throw std::length_error(std::string(table.displayName) + ": " + what);
}

}  // namespace

void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo,
                 FilterFactory makeFilter) {
    chain.SetName(table.displayName);
    chain.SetID(table.id);
    if (monoToStereo) chain.SetMonoToStereo(true);

    for (int e = 0; e < table.chain.count; ++e) {
        const ChainEntry& entry = table.chain[e];
        // Checked first because the loop below reads entry.initial[i], an array of
        // kMaxFilterParams values.
        if (entry.initialCount < 0 || entry.initialCount > kMaxFilterParams)
            DoesNotFit(table, "chain entry " + std::to_string(e) +
                                  " with an initial-value count outside what an entry holds");
        // Every later entry's links and slot follow this one's: an entry left out would shift them.
        CFilter* filter = makeFilter(entry.kind);
        if (!filter) DoesNotFit(table, "no filter for chain entry " + std::to_string(e));
        for (int i = 0; i < entry.initialCount; ++i) filter->SetParameter(i, entry.initial[i]);
        // Room is asked for before adding, so a full chain is told apart from a clone that could
        // not be made.
        const bool room = chain.HasRoomForFilter(filter->GetNumParams(), false);
        const CFilter* added = room ? chain.AddFilter(filter, false, entry.branch) : nullptr;
        // The local filter is freed on every path, before either throw below.
        filter->Delete();  // the chain keeps its own clone
        if (!room) DoesNotFit(table, "chain entry " + std::to_string(e) + " beyond the chain");
        if (!added) throw std::bad_alloc();  // the clone could not be made
    }

    for (int i = 0; i < table.links.count; ++i) {
        const LinkRow& row = table.links[i];
        // Link rows are matched to the chain's records by position; e.g. the Phaser's 21 rows
        // cover its filters' 11 + 10 parameters.
        if (i >= chain.GetLinkCount())
            DoesNotFit(table, "link " + std::to_string(i) + " beyond the filters' parameters");
        if (row.mode == LinkMode::AsAdded) continue;
        ParamLink* link = chain.GetLink(i);
        link->filter = row.filter;
        link->param = row.param;
        link->knob = row.knob;
        // A Fixed row writes only value and a Knob row only min and max; the other fields keep
        // what AddFilter set.
        if (row.mode == LinkMode::Fixed) {
            link->value = row.value;
        } else {
            link->min = row.min;
            link->max = row.max;
        }
    }

    for (const KnobRow& row : table.knobs) {
        // Both counts are checked before the knob is added, so a bad row throws before its knob
        // exists.
        if (row.linkCount < 0 || row.linkCount > CFilterWrap::kMaxKnobLinks)
            DoesNotFit(table,
                       std::string("knob ") + row.name + " with more links than a knob holds");
        for (int j = 0; j < row.linkCount; ++j) {
            if (row.links[j] < 0 || row.links[j] >= chain.GetLinkCount())
                DoesNotFit(table, std::string("knob ") + row.name + " naming link " +
                                      std::to_string(row.links[j]) +
                                      ", which the chain does not have");
        }
        const int index = chain.AddKnob();
        if (index < 0) DoesNotFit(table, std::string("knob ") + row.name + " beyond the chain");
        chain.SetKnobName(index, row.name, row.label);
        Knob* knob = chain.GetKnob(index);
        knob->display = row.display;
        knob->linkCount = row.linkCount;
        for (int j = 0; j < row.linkCount; ++j) knob->links[j] = row.links[j];
    }

    // p serves as the program index, which assumes the chain had no programs before and each
    // AddProgram adds the next one.
    for (int p = 0; p < table.presets.count; ++p) {
        const PresetRow& row = table.presets[p];
        if (row.valueCount < 0 || row.valueCount > kMaxEffectKnobs)
            DoesNotFit(table, std::string("preset ") + row.name +
                                  " with a value count outside what a preset holds");
        chain.AddProgram(row.name);
        // Knobs past valueCount are not written.
        for (int k = 0; k < row.valueCount; ++k) chain.SetProgramValue(p, k, row.values[k]);
    }
}

void BuildEffect(CFilterWrap& chain, const EffectTable& table, bool monoToStereo) {
    // Uses the catalogue's factory; tests call the four-argument form with their own.
    BuildEffect(chain, table, monoToStereo, CreateCatalogueFilter);
}
