// How long a render must run before every delay line of an effect program has sounded: worked
// out from the effect's table (its chain, links and the program's knob values) with the filters'
// delay formulas, so that a comparison of two renders covers the delayed paths too.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "Chorus.h"
#include "Compander.h"
#include "DelayFilter.h"
#include "Echo.h"
#include "EffectTable.h"
#include "FilterFactory.h"
#include "NoiseReduction.h"
#include "ReverbModel.h"
#include "support/VstStream.h"

namespace pthost {

// The values one chain entry's filter runs with under a program: its own defaults, then the
// entry's initial values, then what the links give (a knob link min + v * (max - min) of the
// program's knob value as it comes back from a Pro Tools control).
inline std::vector<float> FilterValues(const EffectTable& table, int entry,
                                       const PresetRow& preset) {
    const ChainEntry& chainEntry = table.chain[entry];
    CFilter* filter = CreateCatalogueFilter(chainEntry.kind);
    const int count = GetFilterKindInfo(chainEntry.kind).paramCount;
    std::vector<float> values(size_t(count), 0.0f);
    for (int k = 0; k < count; ++k) values[size_t(k)] = filter->GetParameter(k);
    filter->Delete();
    for (int k = 0; k < chainEntry.initialCount && k < count; ++k)
        values[size_t(k)] = chainEntry.initial[k];
    for (const LinkRow& link : table.links) {
        if (link.filter != entry || link.param < 0 || link.param >= count) continue;
        if (link.mode == LinkMode::Fixed) {
            values[size_t(link.param)] = link.value;
        } else if (link.mode == LinkMode::Knob && link.knob >= 0 && link.knob < preset.valueCount) {
            const float v = ThroughControl(preset.values[link.knob]);
            values[size_t(link.param)] = link.min + v * (link.max - link.min);
        }
    }
    return values;
}

// Frames from a filter's input to the first output of its longest delay path (0 for filters
// without delay memory).
inline int FilterDelayReach(FilterKind kind, const std::vector<float>& p, float rate) {
    switch (kind) {
        case FilterKind::Echo: {
            // A tap's first echo comes after its delay (value * rate) on the other channel; the
            // feedback of that echo sounds one delay later on the first channel.
            const float longest = std::max(p[CEcho::kDelayA], p[CEcho::kDelayB]) * rate;
            return 2 * int(longest);
        }
        case FilterKind::DelayFilter:
            // Each output carries the other channel int(value * rate / 10) frames late.
            return std::max(int(p[CDelayFilter::kDelayLeft] * (rate / 10.0f)),
                            int(p[CDelayFilter::kDelayRight] * (rate / 10.0f)));
        case FilterKind::Chorus: {
            // The read point swings by the LFO depth around the base delay.
            const double depth = double(p[CChorus::kLfoDepth]) * rate / 100.0;
            const double base = std::max(double(p[CChorus::kDelay]) * rate / 10.0, depth);
            return int(base + depth) + 1;
        }
        case FilterKind::Compander:
            return int(p[CCompander::kDelay] * rate * 0.02f);
        case FilterKind::Reverb: {
            // The longest comb of the right side, then the four all-passes of that side, which
            // the combs' sum passes through one after another.
            int reach = CReverbModel::kCombSizes[CReverbModel::kCombs - 1];
            for (int size : CReverbModel::kAllpassSizes) reach += size;
            return reach + (1 + CReverbModel::kAllpasses) * CReverbModel::kStereoSpread;
        }
        case FilterKind::NoiseReduction:
            // A window of latency, then a window of signal through the transform.
            return 2 * CNoiseReduction::kWindowLength;
        default:
            return 0;
    }
}

// The frames after which every delay path of the program has sounded: the filters of one branch
// run in series, so their reaches add up; the longest branch counts.
inline int DelayReach(const EffectTable& table, const PresetRow& preset, float rate) {
    std::map<int, int> branches;
    for (int entry = 0; entry < table.chain.count; ++entry) {
        const ChainEntry& chainEntry = table.chain[entry];
        branches[chainEntry.branch] +=
            FilterDelayReach(chainEntry.kind, FilterValues(table, entry, preset), rate);
    }
    int longest = 0;
    for (const auto& branch : branches) longest = std::max(longest, branch.second);
    return longest;
}

// Whole runs of a block pattern, enough to cover `frames`.
inline std::vector<int> BlocksCovering(const std::vector<int>& pattern, int frames) {
    std::vector<int> blocks;
    int total = 0;
    do {
        for (int block : pattern) {
            blocks.push_back(block);
            total += block;
        }
    } while (total < frames);
    return blocks;
}

// The blocks of a program's render: whole runs of the pattern until every delay path of the
// program has sounded for at least one more block.
inline std::vector<int> ProgramBlocks(const std::vector<int>& pattern, const EffectTable& table,
                                      const PresetRow& preset, float rate, int blockSize) {
    return BlocksCovering(pattern, DelayReach(table, preset, rate) + blockSize);
}

inline int FramesOf(const std::vector<int>& blocks) {
    int frames = 0;
    for (int block : blocks) frames += block;
    return frames;
}

}  // namespace pthost
