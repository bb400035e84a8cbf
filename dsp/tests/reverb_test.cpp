// The room reverberator: parameters, impulse timing from the delay lengths, mixing, freeze and
// the block protocol.
#include "Reverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "StereoPair.h"

namespace {

constexpr int kLeftCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kLeftAllpasses[4] = {556, 441, 341, 225};
constexpr int kSpread = 23;            // every right delay is 23 samples longer
constexpr int kShortestAllpass = 225;  // left; the earliest echo of an all-pass memory
// The longest path from the input to the output: the longest right comb, then the four right
// all-passes in series. Whatever a memory holds sounds at the output within this many frames.
constexpr int kLongestPath = kLeftCombs[7] + kSpread + kLeftAllpasses[0] + kLeftAllpasses[1] +
                             kLeftAllpasses[2] + kLeftAllpasses[3] + 4 * kSpread;

// A started reverb with the given parameters (mode, room, damping, width, wet, dry).
void Configure(CReverb& r, std::initializer_list<float> values) {
    int i = 0;
    for (float v : values) r.SetParameter(i++, v);
    r.Start();
}

double Energy(const std::vector<float>& x, int from, int count) {
    double e = 0.0;
    for (int i = from; i < from + count; ++i) e += static_cast<double>(x[i]) * x[i];
    return e;
}

// The index of the first sample that is not exactly `value`, or -1 when every one is.
int FirstNot(const std::vector<float>& x, float value) {
    for (size_t i = 0; i < x.size(); ++i)
        if (!(x[i] == value)) return static_cast<int>(i);
    return -1;
}

// The index of the first sample whose bits differ between a and b, or -1 when none does.
int FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(Reverb, ParametersAndTexts) {
    CReverb r;
    char text[64];
    r.GetName(text);
    EXPECT_STREQ(text, "Reverb");
    EXPECT_EQ(r.GetID(), FourCC("TDrv"));
    ASSERT_EQ(r.GetNumParams(), 6);
    const float defaults[6] = {0.0f, 0.5f, 0.5f, 1.0f, 0.44f, 0.95f};
    const char* names[6] = {"Mode", "Room size", "Damping", "Width", "Wet level", "Dry level"};
    const char* labels[6] = {"mode", "size", "%", "%", "dB", "dB"};
    const char* shown[6] = {"Normal", "0.840", "50", "100", "0.440", "0.950"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(r.GetParameter(i), defaults[i]) << i;
        r.GetParameterName(i, text);
        EXPECT_STREQ(text, names[i]);
        r.GetParameterLabel(i, text);
        EXPECT_STREQ(text, labels[i]);
        r.GetParameterDisplay(i, text);
        EXPECT_STREQ(text, shown[i]);
    }
    r.SetParameter(CReverb::kMode, 0.5f);
    r.GetParameterDisplay(CReverb::kMode, text);
    EXPECT_STREQ(text, "Freeze");
    std::strcpy(text, "untouched");
    r.GetParameterName(6, text);
    r.GetParameterDisplay(6, text);
    EXPECT_STREQ(text, "untouched");
}

// Without its model (not started, or the model could not be allocated) the reverb refuses the
// block: it writes nothing and says so, so that a chain knows.
TEST(Reverb, WritesNothingWithoutModel) {
    CReverb r;
    EXPECT_FALSE(r.HasModel());
    Stereo in = Noise(64, 1);
    Stereo out(64, 7.0f);
    EXPECT_FALSE(r.Process(in.Channels(), out.Channels(), 64, false));
    EXPECT_FALSE(r.Process(in.Channels(), out.Channels(), 64, true));
    EXPECT_EQ(out.left, std::vector<float>(64, 7.0f));
    EXPECT_EQ(out.right, std::vector<float>(64, 7.0f));
    r.Start();
    EXPECT_TRUE(r.HasModel());
    r.Stop();
    EXPECT_FALSE(r.HasModel());
}

// A left impulse reaches every comb as 0.015 (the input gain); each comb returns it after its
// length and the four all-passes pass it unchanged (-x four times) until their own memories
// start to answer, 225 samples (left) after the first comb output. So, with wet 1 and dry 0, the
// left sum holds 0.015 at each left comb length, the right sum at each right comb length, and
// width mixes them: wet1 = (width + 1) / 2, wet2 = (1 - width) / 2.
TEST(Reverb, ImpulseArrivesAtTheCombLengths) {
    const int window = kLeftCombs[0] + kShortestAllpass;
    for (float width : {1.0f, 0.5f, 0.0f}) {
        CReverb r;
        Configure(r, {0.0f, 0.5f, 0.5f, width, 1.0f, 0.0f});
        Stereo in(window), out(window);
        in.left[0] = 1.0f;
        r.Process(in.Channels(), out.Channels(), window, false);

        std::vector<double> left(window, 0.0), right(window, 0.0);
        for (int length : kLeftCombs) {
            if (length < window) left[length] += 0.015;
            if (length + kSpread < window) right[length + kSpread] += 0.015;
        }
        const double wet1 = (width + 1.0) / 2.0, wet2 = (1.0 - width) / 2.0;
        for (int n = 0; n < window; ++n) {
            ASSERT_NEAR(out.left[n], left[n] * wet1 + right[n] * wet2, 1e-9) << width << " " << n;
            ASSERT_NEAR(out.right[n], right[n] * wet1 + left[n] * wet2, 1e-9) << width << " " << n;
        }
    }
}

TEST(Reverb, WetZeroDryOneIsIdentity) {
    const int frames = 4096;
    const Stereo in = Noise(frames, 2);
    CReverb r;
    Configure(r, {0.0f, 0.7f, 0.3f, 0.6f, 0.0f, 1.0f});
    Stereo src = in, out(frames);
    r.Process(src.Channels(), out.Channels(), frames, false);
    EXPECT_EQ(out.left, in.left);
    EXPECT_EQ(out.right, in.right);
    // In place.
    Stereo buf = in;
    r.Process(buf.Channels(), buf.Channels(), frames, false);
    EXPECT_EQ(buf.left, in.left);
    EXPECT_EQ(buf.right, in.right);
}

TEST(Reverb, WidthZeroIsMono) {
    const int frames = 8192;
    Stereo in = Noise(frames, 3);
    in.right = in.left;
    CReverb r;
    Configure(r, {0.0f, 0.5f, 0.5f, 0.0f, 0.8f, 0.3f});
    Stereo out(frames);
    r.Process(in.Channels(), out.Channels(), frames, false);
    EXPECT_EQ(out.left, out.right);
    EXPECT_GT(Energy(out.left, 2048, 4096), 0.0);
}

TEST(Reverb, AccumulateAndInPlaceAgreeWithReplace) {
    const int frames = 3000;
    const Stereo in = Noise(frames, 4);
    CReverb reference, accumulating, inPlace;
    for (CReverb* r : {&reference, &accumulating, &inPlace})
        Configure(*r, {0.0f, 0.5f, 0.5f, 0.7f, 0.6f, 0.5f});
    Stereo a = in, outA(frames);
    reference.Process(a.Channels(), outA.Channels(), frames, false);

    Stereo b = in, outB(frames, 0.25f);
    accumulating.Process(b.Channels(), outB.Channels(), frames, true);
    Stereo c = in;
    inPlace.Process(c.Channels(), c.Channels(), frames, false);
    for (int i = 0; i < frames; ++i) {
        ASSERT_EQ(outB.left[i], 0.25f + outA.left[i]);
        ASSERT_EQ(outB.right[i], 0.25f + outA.right[i]);
        ASSERT_EQ(c.left[i], outA.left[i]);
        ASSERT_EQ(c.right[i], outA.right[i]);
    }
}

TEST(Reverb, NullSecondOutputTakesBothResults) {
    const int frames = 3000;
    const Stereo in = Noise(frames, 5);
    CReverb reference, replacing, mixing;
    for (CReverb* r : {&reference, &replacing, &mixing})
        Configure(*r, {0.0f, 0.5f, 0.5f, 0.5f, 0.6f, 0.5f});
    Stereo a = in, outA(frames);
    reference.Process(a.Channels(), outA.Channels(), frames, false);

    Stereo b = in;
    std::vector<float> only(frames, 0.0f);
    float* outs[2] = {only.data(), nullptr};
    replacing.Process(b.Channels(), outs, frames, false);
    EXPECT_EQ(only, outA.right);  // the right result is written last

    std::fill(only.begin(), only.end(), 0.0f);
    mixing.Process(b.Channels(), outs, frames, true);
    for (int i = 0; i < frames; ++i) ASSERT_EQ(only[i], outA.left[i] + outA.right[i]);
}

TEST(Reverb, FreezeHoldsTheTailAndTakesNoInput) {
    const int rate = 48000;
    // Frozen from the start: new input makes no reverberation.
    {
        CReverb r;
        Configure(r, {1.0f, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f});
        Stereo in = Noise(rate / 2, 6), out(rate / 2);
        r.Process(in.Channels(), out.Channels(), rate / 2, false);
        EXPECT_EQ(Energy(out.left, 0, rate / 2) + Energy(out.right, 0, rate / 2), 0.0);
    }
    // A tail present before freezing keeps sounding, through Reset too: frozen, Reset changes no
    // bit of what follows. Unfrozen, Reset leaves nothing: the silence after it stays exactly
    // silent.
    auto tail = [rate](bool freeze, bool reset) {
        CReverb r;
        Configure(r, {0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f});
        Stereo burst = Noise(rate / 10, 7), out(rate / 10);
        r.Process(burst.Channels(), out.Channels(), rate / 10, false);
        if (freeze) r.SetParameter(CReverb::kMode, 1.0f);
        if (reset) r.Reset();
        Stereo silence(5 * rate), after(5 * rate);
        r.Process(silence.Channels(), after.Channels(), 5 * rate, false);
        return after;
    };
    const int window = rate / 10;
    const Stereo frozen = tail(true, true);
    const double frozenEarly = Energy(frozen.left, 0, window);
    EXPECT_GT(frozenEarly, 1.0);
    EXPECT_GT(Energy(frozen.left, 5 * rate - window, window), 0.5 * frozenEarly);
    const Stereo frozenWithoutReset = tail(true, false);
    EXPECT_EQ(FirstDifference(frozen.left, frozenWithoutReset.left), -1);
    EXPECT_EQ(FirstDifference(frozen.right, frozenWithoutReset.right), -1);

    const Stereo decaying = tail(false, false);
    const double decayingEarly = Energy(decaying.left, 0, window);
    EXPECT_GT(decayingEarly, 1.0);
    EXPECT_LT(Energy(decaying.left, 5 * rate - window, window), 1e-6 * decayingEarly);
    const Stereo cleared = tail(false, true);
    EXPECT_EQ(FirstNot(cleared.left, 0.0f), -1);
    EXPECT_EQ(FirstNot(cleared.right, 0.0f), -1);
}

// Outside freeze mode Reset leaves nothing of the audio before it: silence after it stays exactly
// silent for longer than the longest path (a memory left holding anything would sound within
// it), and new input then gives the bits a new reverb gives. Loud runs of different lengths leave
// the delays at different positions.
struct ResetCase {
    const char* what;
    float room, damping, width, wet, dry;
    int loudFrames;
    bool accumulate;
};

const ResetCase kResetCases[] = {
    {"defaults, wet only", 0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 5000, false},
    {"largest room, most damping", 1.0f, 1.0f, 0.3f, 1.0f, 0.5f, 4321, false},
    {"accumulating, mono width", 0.9f, 0.7f, 0.0f, 0.8f, 0.8f, 7777, true},
    {"no damping", 0.6f, 0.0f, 1.0f, 1.0f, 0.0f, 3001, false},
};

TEST(Reverb, ResetLeavesNothingOfEarlierAudio) {
    for (const ResetCase& c : kResetCases) {
        SCOPED_TRACE(c.what);
        auto configure = [&c](CReverb& r) {
            Configure(r, {0.0f, c.room, c.damping, c.width, c.wet, c.dry});
        };
        CReverb r;
        configure(r);
        Stereo loud = Noise(c.loudFrames, 8), loudOut(c.loudFrames);
        r.Process(loud.Channels(), loudOut.Channels(), c.loudFrames, false);
        ASSERT_GT(Energy(loudOut.left, c.loudFrames - 1000, 1000), 1.0);
        EXPECT_TRUE(r.Reset());

        const int frames = 2 * kLongestPath;
        const float held = c.accumulate ? 0.25f : 9.0f;  // replacing overwrites it
        Stereo silence(frames), out(frames, held);
        r.Process(silence.Channels(), out.Channels(), frames, c.accumulate);
        const float expected = c.accumulate ? held : 0.0f;
        EXPECT_EQ(FirstNot(out.left, expected), -1);
        EXPECT_EQ(FirstNot(out.right, expected), -1);

        CReverb fresh;
        configure(fresh);
        Stereo probe = Noise(frames, 9), afterReset(frames), fromFresh(frames);
        r.Process(probe.Channels(), afterReset.Channels(), frames, false);
        fresh.Process(probe.Channels(), fromFresh.Channels(), frames, false);
        EXPECT_EQ(FirstDifference(afterReset.left, fromFresh.left), -1);
        EXPECT_EQ(FirstDifference(afterReset.right, fromFresh.right), -1);
    }
}

TEST(ReverbModel, GettersUndoTheSettersMappings) {
    auto model = std::make_unique<CReverbModel>();
    // The model's own start values.
    EXPECT_NEAR(model->GetRoomSize(), 0.5f, 1e-6f);  // stored as 0.5 * 0.28 + 0.7 = 0.84
    EXPECT_NEAR(model->GetDamp(), 0.5f, 1e-6f);      // stored as 0.5 * 0.4 = 0.2
    EXPECT_EQ(model->GetWet(), 0.5f);
    EXPECT_EQ(model->GetDry(), 0.6f);
    EXPECT_EQ(model->GetWidth(), 1.0f);
    EXPECT_EQ(model->GetMode(), 0.0f);

    // Room size v is held as v * 0.28 + 0.7 and read back as (size - 0.7) / 0.28, damping as
    // v * 0.4 and v / 0.4: v again within a few roundings of float. The rest are held as given.
    for (float v : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, -0.5f}) {
        model->SetRoomSize(v);
        model->SetDamp(v);
        model->SetWet(v);
        model->SetDry(v);
        model->SetWidth(v);
        model->SetMode(v);
        EXPECT_NEAR(model->GetRoomSize(), v, 1e-6f) << v;
        EXPECT_NEAR(model->GetDamp(), v, 1e-6f) << v;
        EXPECT_EQ(model->GetWet(), v);
        EXPECT_EQ(model->GetDry(), v);
        EXPECT_EQ(model->GetWidth(), v);
        EXPECT_EQ(model->GetMode(), v);
    }
}
