// The texts every effect hands a host, measured over all available effects: names, labels and
// displays for every knob over a fine grid of values (with both ends), program names, and the
// effect, product and vendor strings. Each stays within what the host's buffer for that call is
// known to hold, and within the longest lengths recorded in effects/README.md, so that nobody
// lengthens a text unknowingly. Values a host may send outside 0..1 give the texts of the values
// they are held to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>

#include "Effect.h"
#include "SelectedEffect.h"

namespace {

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The longest text (terminator not counted) that each getter may write; effects/README.md shows
// the same table. Names and displays above 8 characters are the effects' own texts.
struct Longest {
    const char* what;
    size_t recorded;  // measured, as effects/README.md records it
    size_t buffer;    // the host's buffer for this call, terminator included; 0: the texts are
                    // longer than the 8 characters of the interface's own limit, as hosts show them
};
enum Getter {
    kName,
    kLabel,
    kDisplay,
    kProgramName,
    kEffectName,
    kProductString,
    kVendorString,
    kGetters
};
constexpr Longest kLongest[kGetters] = {
    {"parameter name", 16, 0}, {"parameter label", 2, 0}, {"parameter display", 10, 0},
    {"program name", 19, 24},  {"effect name", 23, 32},   {"product string", 23, 64},
    {"vendor string", 13, 64},
};

constexpr unsigned char kUntouched = 0xA5;

// Calls the getter on a buffer of untouched bytes; the count of bytes it wrote is the position
// after the last changed byte. The text must end at its terminator, with nothing after it.
struct Text {
    std::string text;
    size_t wrote;  // bytes the getter changed, from the buffer's start
};

template <typename Call>
Text Written(Call call) {
    unsigned char buffer[256];
    std::memset(buffer, kUntouched, sizeof buffer);
    call(reinterpret_cast<char*>(buffer));
    size_t last = sizeof buffer;
    while (last > 0 && buffer[last - 1] == kUntouched) --last;
    if (!std::memchr(buffer, 0, sizeof buffer))
        return {std::string(reinterpret_cast<char*>(buffer), sizeof buffer), last};
    return {std::string(reinterpret_cast<char*>(buffer)), last};
}

class Measure {
public:
    void Take(Getter getter, const Text& written, const std::string& where) {
        const std::string& text = written.text;
        const size_t wrote = written.wrote;
        if (text.size() > longest_[getter]) {
            longest_[getter] = text.size();
            example_[getter] = where + ": \"" + text + "\"";
        }
        if (wrote > text.size() + 1)
            ADD_FAILURE() << where << " wrote " << wrote << " bytes for the text \"" << text
                          << "\"";
    }
    size_t Of(Getter getter) const { return longest_[getter]; }
    const std::string& Example(Getter getter) const { return example_[getter]; }

private:
    size_t longest_[kGetters] = {};
    std::string example_[kGetters];
};

Text Display(CEffect& effect, int knob) {
    return Written([&](char* t) { effect.getParameterDisplay(knob, t); });
}

TEST(TextLengths, EveryTextOfEveryEffectStaysWithinItsRecordedLength) {
    ASSERT_FALSE(AvailableEffects().empty());
    Measure measure;
    for (const EffectTable* table : AvailableEffects()) {
        SelectEffect(*table);
        const std::string effectName = table->displayName;
        // The common rate, a high one, and both ends of the range the effect takes.
        for (float rate :
             {44100.0f, 192000.0f, CEffect::kLowestSampleRate, CEffect::kHighestSampleRate}) {
            CEffect effect(Host);
            effect.setSampleRate(rate);
            ASSERT_EQ(effect.Definition().GetSampleRate(), static_cast<int>(rate));
            for (Getter g : {kEffectName, kProductString, kVendorString}) {
                measure.Take(g, Written([&](char* t) {
                                 if (g == kEffectName) effect.getEffectName(t);
                                 if (g == kProductString) effect.getProductString(t);
                                 if (g == kVendorString) effect.getVendorString(t);
                             }),
                             effectName);
            }
            for (int p = 0; p < effect.getNumPrograms(); ++p) {
                measure.Take(kProgramName,
                             Written([&](char* t) { effect.getProgramNameIndexed(0, p, t); }),
                             effectName);
                effect.setProgram(p);
                measure.Take(kProgramName, Written([&](char* t) { effect.getProgramName(t); }),
                             effectName);
                for (int k = 0; k < effect.getNumParams(); ++k)
                    measure.Take(kDisplay, Display(effect, k),
                                 effectName + " program " + std::to_string(p));
            }
            effect.setProgram(0);
            for (int k = 0; k < effect.getNumParams(); ++k) {
                const std::string knob = effectName + " knob " + std::to_string(k);
                measure.Take(kName, Written([&](char* t) { effect.getParameterName(k, t); }), knob);
                measure.Take(kLabel, Written([&](char* t) { effect.getParameterLabel(k, t); }),
                             knob);
                const float start = effect.getParameter(k);

                // A fine grid with both ends and the values next to them (8192 steps gave the same
                // longest texts); at the other rates a coarse one, for the texts that scale with
                // the rate.
                const int steps = rate == 44100.0f ? 256 : 32;
                for (int i = -2; i <= steps + 2; ++i) {
                    float v = static_cast<float>(i) / steps;
                    if (i == -2) v = std::nextafter(0.0f, 1.0f);
                    if (i == -1) v = 1e-30f;
                    if (i == steps + 1) v = std::nextafter(1.0f, 0.0f);
                    if (i == steps + 2) v = 0.999f;
                    effect.setParameter(k, v);
                    measure.Take(kDisplay, Display(effect, k), knob + " at " + std::to_string(v));
                }

                // Outside 0..1: the text of the value held to; non-finite values change nothing.
                const float inf = std::numeric_limits<float>::infinity();
                const struct {
                    float sent, same;
                } outside[] = {{1e30f, 1.0f},  {2.0f, 1.0f},   {inf, 1.0f}, {std::nanf(""), 1.0f},
                               {-1e30f, 0.0f}, {-0.25f, 0.0f}, {-inf, 0.0f}};
                for (const auto& c : outside) {
                    effect.setParameter(k, c.same);
                    const std::string expected = Display(effect, k).text;
                    effect.setParameter(k, c.sent);
                    EXPECT_EQ(effect.getParameter(k), c.same) << knob << " sent " << c.sent;
                    EXPECT_EQ(Display(effect, k).text, expected) << knob << " sent " << c.sent;
                }
                effect.setParameter(k, start);
            }
        }
    }
    for (int g = 0; g < kGetters; ++g) {
        const Longest& l = kLongest[g];
        std::cout << l.what << ": " << measure.Of(Getter(g)) << " (" << measure.Example(Getter(g))
                  << ")\n";
        EXPECT_LE(measure.Of(Getter(g)), l.recorded)
            << l.what
            << " grew beyond the length effects/README.md records: " << measure.Example(Getter(g));
        if (l.buffer) {
            EXPECT_LT(measure.Of(Getter(g)), l.buffer)
                << l.what << " does not fit the host's buffer";
        }
    }
}

}  // namespace
