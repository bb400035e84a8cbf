// The filter chain: building, links and knobs, branches, display codes, processing.
#include "FilterWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FixtureFilters.h"

namespace {

// A chain of affine filters: each given (scale, offset) in the given branch.
struct ChainSpec {
    float scale, offset;
    int branch;
};

void Build(CFilterWrap& chain, std::initializer_list<ChainSpec> specs) {
    for (const ChainSpec& s : specs) {
        CFixtureAffine local;
        local.SetParameter(0, s.scale);
        local.SetParameter(1, s.offset);
        ASSERT_NE(chain.AddFilter(&local, false, s.branch), nullptr);
    }
    chain.SetBlockSize(64);
}

std::vector<float> RunChain(CFilterWrap& chain, const std::vector<float>& left, bool accumulate,
                            float initialOut) {
    std::vector<float> l = left, r = left, ol(left.size(), initialOut),
                       orr(left.size(), initialOut);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    chain.Process(in, out, static_cast<int>(left.size()), accumulate);
    return ol;
}

// Mixes the channels as the reverb does: both outputs get first + second input, a missing second
// input reads the first; works in place.
class CFixtureMixer : public TFilter<CFixtureMixer> {
public:
    int GetNumParams() override { return 0; }
    bool Process(float** in, float** out, int frames, bool accumulate) override {
        if (!in[0] || !out[0]) return true;
        const float* second = in[1] ? in[1] : in[0];
        for (int i = 0; i < frames; ++i) {
            const float y = in[0][i] + second[i];
            for (int c = 0; c < 2; ++c)
                if (out[c]) out[c][i] = accumulate ? out[c][i] + y : y;
        }
        return true;
    }
};

// Passes the channels in order and stops at the first one missing, as the swept filters do: with
// the first channel missing it writes nothing at all.
class CFixtureStopsAtAMissingChannel : public TFilter<CFixtureStopsAtAMissingChannel> {
public:
    int GetNumParams() override { return 0; }
    bool Process(float** in, float** out, int frames, bool accumulate) override {
        for (int c = 0; c < 2 && in[c] && out[c]; ++c)
            for (int i = 0; i < frames; ++i)
                out[c][i] = accumulate ? out[c][i] + in[c][i] : in[c][i];
        return true;
    }
};

// Passes its input on until told to refuse; then, like a filter that could not get its buffers,
// it returns false and touches nothing.
class CFixtureRefuses : public TFilter<CFixtureRefuses> {
public:
    int GetNumParams() override { return 0; }
    bool Process(float** in, float** out, int frames, bool accumulate) override {
        if (refuse) return false;
        for (int c = 0; c < 2; ++c) {
            if (!in[c] || !out[c]) continue;
            for (int i = 0; i < frames; ++i)
                out[c][i] = accumulate ? out[c][i] + in[c][i] : in[c][i];
        }
        return true;
    }
    bool refuse = false;
};

}  // namespace

TEST(FilterWrap, ChainRunsSeriesWithinABranchAndSumsBranches) {
    struct Case {
        const char* what;
        std::initializer_list<ChainSpec> specs;
        bool accumulate;
        float expectedFromOne;  // output for an input of 1 and outputs holding 10 before
    };
    const Case cases[] = {
        {"one filter", {{2.0f, 0.5f, 0}}, false, 2.5f},
        {"one filter, accumulating", {{2.0f, 0.5f, 0}}, true, 12.5f},
        {"two branches from the same inputs", {{2.0f, 0.0f, 0}, {3.0f, 0.0f, 1}}, false, 5.0f},
        {"three in series", {{2.0f, 0.0f, 0}, {1.0f, 1.0f, 0}, {3.0f, 0.0f, 0}}, false, 9.0f},
        {"negative branch leaves processing", {{2.0f, 0.0f, 0}, {5.0f, 0.0f, -1}}, false, 2.0f},
        {"empty branch numbers are skipped", {{2.0f, 0.0f, 0}, {3.0f, 0.0f, 2}}, false, 5.0f},
    };
    for (const Case& c : cases) {
        CFilterWrap chain;
        Build(chain, c.specs);
        if (std::strcmp(c.what, "negative branch leaves processing") == 0)
            chain.SetFilterBranch(1, -1);
        if (std::strcmp(c.what, "empty branch numbers are skipped") == 0)
            chain.SetFilterBranch(1, 2);
        const std::vector<float> out =
            RunChain(chain, std::vector<float>(8, 1.0f), c.accumulate, 10.0f);
        EXPECT_FLOAT_EQ(out[7], c.expectedFromOne) << c.what;
    }
}

TEST(FilterWrap, NoActiveFilterCopiesInputsEvenWhenAccumulating) {
    CFilterWrap chain;
    Build(chain, {{2.0f, 0.0f, 0}});
    chain.SetFilterBranch(0, -1);
    EXPECT_FLOAT_EQ(RunChain(chain, std::vector<float>(4, 0.5f), true, 10.0f)[3], 0.5f);
}

TEST(FilterWrap, InPlaceGivesTheSameResultAsSeparateBuffers) {
    CFilterWrap chain;
    Build(chain, {{2.0f, 0.0f, 0}, {3.0f, 0.0f, 1}});
    std::vector<float> l(16), r(16);
    for (int i = 0; i < 16; ++i) l[i] = r[i] = static_cast<float>(i);
    float* io[2] = {l.data(), r.data()};
    chain.Process(io, io, 16, false);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(l[i], 5.0f * i);
    // Same channel buffers through two different pointer arrays.
    for (int i = 0; i < 16; ++i) l[i] = static_cast<float>(i);
    float* in[2] = {l.data(), nullptr};
    float* out[2] = {l.data(), nullptr};
    chain.Process(in, out, 16, false);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(l[i], 5.0f * i);
    // Each channel's input is the other channel's output.
    for (int i = 0; i < 16; ++i) {
        l[i] = static_cast<float>(i);
        r[i] = -2.0f * i;
    }
    float* crossedIn[2] = {l.data(), r.data()};
    float* crossedOut[2] = {r.data(), l.data()};
    chain.Process(crossedIn, crossedOut, 16, false);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(r[i], 5.0f * i);
        EXPECT_FLOAT_EQ(l[i], -10.0f * i);
    }
}

TEST(FilterWrap, LongerBlockGrowsBuffersAndProcessesAll) {
    CFilterWrap chain;
    Build(chain, {{2.0f, 0.0f, 0}, {1.0f, 1.0f, 0}});
    const std::vector<float> out = RunChain(chain, std::vector<float>(1000, 1.0f), false, 0.0f);
    EXPECT_EQ(chain.GetBlockSize(), 1000);
    EXPECT_FLOAT_EQ(out[999], 3.0f);
}

TEST(FilterWrap, AddFilterFillsLinksAndKnobs) {
    CFilterWrap chain;
    CFixtureAffine local;
    local.SetParameter(0, 0.25f);
    CFilter* clone = chain.AddFilter(&local, true, -3);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, &local);
    EXPECT_EQ(chain.GetFilterSlot(0)->branch, 0);
    EXPECT_EQ(chain.GetFilterSlot(0)->paramCount, 2);
    EXPECT_EQ(chain.GetLinkCount(), 2);
    EXPECT_EQ(chain.GetNumParams(), 2);
    const ParamLink* l0 = chain.GetLink(0);
    EXPECT_EQ(l0->filter, 0);
    EXPECT_EQ(l0->param, 0);
    EXPECT_EQ(l0->min, 0.0f);
    EXPECT_EQ(l0->max, 1.0f);
    EXPECT_FLOAT_EQ(l0->value, 0.25f);
    EXPECT_EQ(l0->knob, 0);
    EXPECT_EQ(chain.GetLink(1)->knob, 1);
    const Knob* k0 = chain.GetKnob(0);
    EXPECT_EQ(k0->linkCount, 1);
    EXPECT_EQ(k0->links[0], 0);
    EXPECT_FLOAT_EQ(k0->value, 0.25f);
    char text[64];
    chain.GetParameterName(0, text);
    EXPECT_STREQ(text, "Scale");
    chain.GetParameterLabel(1, text);
    EXPECT_STREQ(text, "dc");
    EXPECT_EQ(chain.GetParameter(0), 0.0f);  // the chain's program holds 0 until set
    chain.GetParameterName(2, text);
    EXPECT_STREQ(text, "");

    // Unexposed filters get fixed links.
    CFixtureAffine other;
    ASSERT_NE(chain.AddFilter(&other, false, 1), nullptr);
    EXPECT_EQ(chain.GetLink(2)->filter, 1);
    EXPECT_EQ(chain.GetLink(3)->param, 1);
    EXPECT_EQ(chain.GetLink(3)->knob, -1);
}

TEST(FilterWrap, ChainsAndFailedClonesAreNotAdded) {
    CFilterWrap chain;
    CFilterWrap inner;
    EXPECT_EQ(inner.Clone(), nullptr);
    EXPECT_EQ(chain.AddFilter(&inner, false, 0), nullptr);
    CFixtureUnclonable broken;
    EXPECT_EQ(chain.AddFilter(&broken, false, 0), nullptr);
    EXPECT_EQ(chain.GetFilterCount(), 0);
    EXPECT_EQ(chain.GetLinkCount(), 0);
}

TEST(FilterWrap, KnobsDriveLinksThroughTheirRange) {
    CFilterWrap chain;
    CFixtureAffine local;
    CFixtureAffine* f = static_cast<CFixtureAffine*>(chain.AddFilter(&local, false, 0));
    ASSERT_NE(f, nullptr);
    const int k = chain.AddKnob();
    chain.SetKnobName(k, "A knob name of thirty characters", "unit");
    Knob* knob = chain.GetKnob(k);
    knob->linkCount = 1;
    knob->links[0] = 0;
    ParamLink* link = chain.GetLink(0);
    link->knob = k;
    link->min = 1.0f;  // inverted: sends 1 - v
    link->max = 0.0f;
    chain.GetLink(1)->value = 0.125f;  // fixed
    chain.SetParameter(k, 0.25f);
    EXPECT_FLOAT_EQ(f->scale, 0.75f);
    EXPECT_FLOAT_EQ(f->offset, 0.125f);
    EXPECT_FLOAT_EQ(knob->value, 0.25f);
    char text[64];
    chain.GetParameterName(k, text);
    EXPECT_STREQ(text, "A knob name of thir");  // 19 characters

    // Values outside the knob range are held to it; a non-finite value changes nothing.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float sent, held;
    } holds[] = {{1e30f, 1.0f},         {-2.0f, 0.0f}, {inf, 0.0f},
                 {std::nanf(""), 0.0f}, {0.5f, 0.5f},  {-inf, 0.5f}};
    for (const auto& c : holds) {
        chain.SetParameter(k, c.sent);
        EXPECT_EQ(chain.GetParameter(k), c.held) << c.sent;
        EXPECT_EQ(knob->value, c.held) << c.sent;
        EXPECT_FLOAT_EQ(f->scale, 1.0f - c.held) << c.sent;
    }

    // Knob values are presets: a program carries one value per knob.
    const int p = chain.AddProgram("Half");
    chain.SetProgramValue(p, k, 0.5f);
    chain.SetProgram(p);
    EXPECT_FLOAT_EQ(f->scale, 0.5f);
    EXPECT_FLOAT_EQ(chain.GetParameter(k), 0.5f);
}

TEST(FilterWrap, DisplayCodes) {
    CFilterWrap chain;
    CFixtureAffine local;
    chain.AddFilter(&local, true, 0);
    chain.SetSampleRate(44100);
    struct Case {
        int display;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {kDisplayPercent, 0.257f, "25"},
        {kDisplayPercent, 1.0f, "100"},
        {kDisplayDecibels, 0.0f, "-150"},
        {kDisplayDecibels, 1.0f, "0.00"},
        {kDisplayDecibels, 0.5f, "-12.04"},
        {kDisplayFrequency, 1.0f, "22050.00"},
        {kDisplayFrequency, 0.0f, "10.00"},
        {0, 0.5f, "0.500"},  // the sub-filter's own text behind link 0
        {1, 0.5f, ""},       // beyond the knob's link count: nothing
    };
    for (const Case& c : cases) {
        chain.GetKnob(0)->display = c.display;
        chain.SetParameter(0, c.value);
        char text[64] = "stale";
        chain.GetParameterDisplay(0, text);
        EXPECT_STREQ(text, c.text) << "display " << c.display << " value " << c.value;
    }
}

TEST(FilterWrap, StartStopResetAndStreamSettingsReachSubFilters) {
    CFilterWrap chain;
    CFixtureAffine local;
    CFixtureAffine* f = static_cast<CFixtureAffine*>(chain.AddFilter(&local, false, 0));
    EXPECT_FALSE(chain.IsStarted());
    EXPECT_TRUE(chain.Reset());
    EXPECT_TRUE(chain.IsStarted());
    EXPECT_EQ(f->starts, 1);
    EXPECT_EQ(f->resets, 1);
    CFixtureAffine late;
    CFixtureAffine* g = static_cast<CFixtureAffine*>(chain.AddFilter(&late, false, 0));
    EXPECT_EQ(g->starts, 1);  // added while started: started at once
    chain.Stop();
    EXPECT_FALSE(chain.IsStarted());
    EXPECT_EQ(f->stops, 1);

    chain.SetSampleRate(96000);
    chain.SetBlockSize(77);
    chain.SetNumChannels(1);
    EXPECT_EQ(f->GetSampleRate(), 96000);
    EXPECT_EQ(g->GetBlockSizeValue(), 77);
    EXPECT_EQ(g->GetNumChannels(), 1);
}

TEST(FilterWrap, CopyFromClonesTheChainButNotItsIdentityFlags) {
    CFilterWrap a;
    a.SetName("Effect");
    a.SetID(FourCC("tdxx"));
    a.SetMonoToStereo(true);
    CFixtureAffine local;
    a.AddFilter(&local, true, 0);
    a.SetParameter(0, 0.5f);
    CFilterWrap b;
    EXPECT_TRUE(b.CopyFrom(&a));
    char text[64];
    b.GetName(text);
    EXPECT_STREQ(text, "Effect");
    EXPECT_EQ(b.GetID(), 0);
    EXPECT_FALSE(b.GetMonoToStereo());
    EXPECT_EQ(b.GetFilterCount(), 1);
    EXPECT_NE(b.GetFilterSlot(0)->filter, a.GetFilterSlot(0)->filter);
    EXPECT_FLOAT_EQ(b.GetParameter(0), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<CFixtureAffine*>(b.GetFilterSlot(0)->filter)->scale, 0.5f);
}

TEST(FilterWrap, SteadyStateProcessingAllocatesNothing) {
    if (!alloc_counter::Supported()) GTEST_SKIP() << "allocation counting is native only";
    CFilterWrap chain;
    Build(chain, {{2.0f, 0.0f, 0}, {1.0f, 1.0f, 0}, {3.0f, 0.0f, 1}});
    std::vector<float> l(64, 1.0f), r(64, 1.0f);
    float* io[2] = {l.data(), r.data()};
    chain.Process(io, io, 64, false);  // first block starts the chain
    alloc_counter::Begin();
    for (int i = 0; i < 100; ++i) {
        chain.Process(io, io, 64, false);
        chain.Process(io, io, 32, true);
    }
    EXPECT_EQ(alloc_counter::End(), 0u);
}

TEST(FilterWrap, AChannelMissingAtTheInputIsMissingForEveryFilter) {
    CFilterWrap chain;
    CFixtureAffine pass;
    CFixtureMixer mixer;
    ASSERT_NE(chain.AddFilter(&pass, false, 0), nullptr);
    ASSERT_NE(chain.AddFilter(&mixer, false, 0), nullptr);
    ASSERT_NE(chain.AddFilter(&pass, false, 0), nullptr);
    chain.SetBlockSize(8);
    // A stereo block leaves 100 + 1 in both working buffers.
    std::vector<float> l(8, 1.0f), r(8, 100.0f), ol(8), orr(8);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    chain.Process(in, out, 8, false);
    EXPECT_FLOAT_EQ(ol[7], 101.0f);

    // One channel: the mixer, second in its branch, gets no second channel either and reads the
    // first (3 + 3), in place or not.
    std::fill(l.begin(), l.end(), 3.0f);
    float* monoIn[2] = {l.data(), nullptr};
    float* monoOut[2] = {ol.data(), nullptr};
    chain.Process(monoIn, monoOut, 8, false);
    for (float y : ol) EXPECT_FLOAT_EQ(y, 6.0f);
    chain.Process(monoIn, monoIn, 8, false);
    for (float y : l) EXPECT_FLOAT_EQ(y, 6.0f);
}

// Branch 0 passes the input through two filters; branch 1 through one that writes nothing when
// the first channel is missing, then a second. With the first channel missing, the second filter
// of branch 1 reads silence, not what branch 0 left in the working buffers, and every output the
// host gave (the second also when the first is missing) holds the sum of the branches.
TEST(FilterWrap, NoFilterReadsAWorkingBufferNothingWroteInThisBlock) {
    CFilterWrap chain;
    CFixtureAffine pass;
    CFixtureStopsAtAMissingChannel stopper;
    ASSERT_NE(chain.AddFilter(&pass, false, 0), nullptr);
    ASSERT_NE(chain.AddFilter(&pass, false, 0), nullptr);
    ASSERT_NE(chain.AddFilter(&stopper, false, 1), nullptr);
    ASSERT_NE(chain.AddFilter(&pass, false, 1), nullptr);
    chain.SetBlockSize(8);
    std::vector<float> l(8, 1.0f), r(8, 100.0f), ol(8), orr(8);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    chain.Process(in, out, 8, false);
    EXPECT_FLOAT_EQ(orr[7], 200.0f);

    std::fill(r.begin(), r.end(), 3.0f);
    float* rightOnly[2] = {nullptr, r.data()};
    for (float* first : {ol.data(), static_cast<float*>(nullptr)}) {
        std::fill(ol.begin(), ol.end(), 7.0f);
        std::fill(orr.begin(), orr.end(), 7.0f);
        float* outs[2] = {first, orr.data()};
        chain.Process(rightOnly, outs, 8, false);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(orr[i], 3.0f) << (first ? "both outputs" : "second output only");
            if (first) {
                EXPECT_EQ(ol[i], 0.0f);
            }
        }
    }
}

// A filter that refuses a block (its Process returns false) or a slot without a filter writes
// nothing: its stage is silent, wherever it stands in its branch, and the filters after it read
// silence, not what an earlier block left in the working buffers. Branch 0 holds the stage
// between filters that pass their input on; branch 1 scales the input by 10, so the outputs hold
// 10 times the input (plus what they held, when accumulating).
TEST(FilterWrap, AStageThatWritesNothingIsSilent) {
    struct Case {
        const char* where;
        int count;     // filters in branch 0
        int stage;     // the one that writes nothing
        bool missing;  // no filter in the slot, rather than one that refuses
    };
    const Case cases[] = {
        {"first of two", 2, 0, false},         {"middle of three", 3, 1, false},
        {"last of two", 2, 1, false},          {"alone", 1, 0, false},
        {"missing, first of two", 2, 0, true}, {"missing, middle of three", 3, 1, true},
    };
    for (const Case& c : cases) {
        for (bool accumulate : {false, true}) {
            SCOPED_TRACE(std::string(c.where) + (accumulate ? ", accumulating" : ""));
            CFilterWrap chain;
            CFixtureAffine pass;
            CFixtureRefuses refuser;
            CFilter* stage = nullptr;
            for (int j = 0; j < c.count; ++j) {
                CFilter* added = chain.AddFilter(
                    j == c.stage ? static_cast<CFilter*>(&refuser) : static_cast<CFilter*>(&pass),
                    false, 0);
                ASSERT_NE(added, nullptr);
                if (j == c.stage) stage = added;
            }
            CFixtureAffine tenfold;
            tenfold.SetParameter(0, 10.0f);
            ASSERT_NE(chain.AddFilter(&tenfold, false, 1), nullptr);
            chain.SetBlockSize(8);
            // A loud block through every stage leaves loud audio in the working buffers.
            std::vector<float> l(8, 1000.0f), r(8, -2000.0f), ol(8), orr(8);
            float* in[2] = {l.data(), r.data()};
            float* out[2] = {ol.data(), orr.data()};
            chain.Process(in, out, 8, false);
            ASSERT_EQ(ol[7], 11000.0f);

            if (c.missing) {
                stage->Delete();
                chain.GetFilterSlot(c.stage)->filter = nullptr;
            } else {
                static_cast<CFixtureRefuses*>(stage)->refuse = true;
            }
            std::fill(l.begin(), l.end(), 2.0f);
            std::fill(r.begin(), r.end(), -3.0f);
            std::fill(ol.begin(), ol.end(), 7.0f);
            std::fill(orr.begin(), orr.end(), 7.0f);
            ASSERT_TRUE(chain.Process(in, out, 8, accumulate));
            const float held = accumulate ? 7.0f : 0.0f;
            EXPECT_EQ(ol, std::vector<float>(8, held + 20.0f));
            EXPECT_EQ(orr, std::vector<float>(8, held - 30.0f));
        }
    }
}

TEST(FilterWrap, AddKnobRefusesAKnobBeyondItsArray) {
    CFilterWrap chain;
    chain.AddProgram("Stored");
    for (int k = 0; k < CFilterWrap::kMaxKnobs; ++k) ASSERT_EQ(chain.AddKnob(), k);
    EXPECT_EQ(chain.AddKnob(), -1);
    EXPECT_EQ(chain.GetKnobCount(), CFilterWrap::kMaxKnobs);
    EXPECT_EQ(chain.GetNumParams(), CFilterWrap::kMaxKnobs);
    EXPECT_FALSE(chain.SetKnobName(CFilterWrap::kMaxKnobs, "Beyond", "x"));
    EXPECT_FALSE(chain.SetKnobName(-1, "Before", "x"));
    // Neither the current program nor the stored one grew a value for the refused knob.
    const int last = CFilterWrap::kMaxKnobs - 1;
    for (int index : {last, last + 1}) {
        chain.SetParameter(index, 0.5f);
        chain.SetProgramValue(0, index, 0.5f);
    }
    EXPECT_FLOAT_EQ(chain.GetParameter(last), 0.5f);
    EXPECT_FLOAT_EQ(chain.GetProgramValue(0, last), 0.5f);
    EXPECT_EQ(chain.GetParameter(last + 1), 0.0f);
    EXPECT_EQ(chain.GetProgramValue(0, last + 1), 0.0f);
}
