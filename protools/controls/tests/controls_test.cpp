/*
 * Checks the gain, plain linear, discrete and on/off controls against numbers worked out
 * independently here. Each test builds a control, then compares its step count, its 32-bit control
 * values, its value and name texts at several room sizes, the values it parses from text and the
 * keys it accepts. The helpers turn the buffer-filling calls into strings and turn a thrown
 * CDAEError into its code, so that a failed parse can be compared with the library's parse error
 * code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "DAEError.h"
#include "FourCharCode.h"
#include "PluginControlContinuous.h"
#include "PluginControlDiscrete.h"

namespace {

// The gain prefix range runs from the unprefixed entry to the last entry of the table, so prefixes
// smaller than unity, such as milli, are outside it.
const SUnitPrefix* kFirstGainPrefix = kUnitPrefixes + kUnitPrefixOne;
const SUnitPrefix* kLastGainPrefix = kUnitPrefixes + kUnitPrefixCount - 1;

// The control value of x in minimum..maximum, from the definition in long double.
int32_t ExpectedControlValue(long double x, long double minimum, long double maximum) {
    // Worked numbers: x at the minimum gives t 0 and floor(-2147483648 + 0.5), which is INT32_MIN;
    // x at the maximum gives floor(2147483647.5), which is INT32_MAX; the midpoint gives floor(0),
    // which is 0. Only x inside the range keeps the result within int32_t.
    long double t = (x - minimum) / (maximum - minimum);
    return int32_t(std::floor(t * 4294967295.0L - 2147483648.0L + 0.5L));
}

// A gain control from 0 to maximum with step 0.01, default 0.25, automatable and using the prefix
// range above.
std::unique_ptr<CPluginControl_LinearGain> MakeGain(double maximum = 1.0, double deflt = 0.25) {
    return std::make_unique<CPluginControl_LinearGain>(FourCharCode("0djp"), "TD0002", 0.0, maximum,
                                                       0.01, deflt, true, kFirstGainPrefix,
                                                       kLastGainPrefix);
}

std::string ValueText(const CPluginControl& control, int32_t value, int32_t room) {
    char text[300];
    control.GetValueString(text, room, value);
    return text;
}

std::string NameOfLength(const CPluginControl& control, int32_t length) {
    char text[300];
    control.GetNameOfLength(text, length, FourCharCode("PcTL"));
    return text;
}

// Answers 0 when the text parses; any exception other than CDAEError still reaches the test.
int32_t ParseStatus(const CPluginControl& control, const char* text) {
    try {
        control.GetValueFromString(text);
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return 0;
}

}  // namespace

TEST(LinearGainControl, Construction) {
    auto gain = MakeGain();
    EXPECT_EQ(gain->GetID(), 0x30646A70u);
    // 101 steps: (1 - 0) / 0.01 gives 100 intervals, plus the step at the start.
    EXPECT_EQ(gain->GetNumSteps(), 101);
    EXPECT_EQ(gain->GetValue(), ExpectedControlValue(0.25L, 0, 1));
    EXPECT_EQ(gain->GetDefaultValue(), gain->GetValue());
    EXPECT_TRUE(gain->IsContinuous());
    EXPECT_TRUE(gain->IsAutomatable());
    EXPECT_EQ(gain->GetTypeCode(), 8);
    EXPECT_EQ(gain->GetFlags(), 0);
    EXPECT_EQ(gain->GetPrecision(), 1);
    EXPECT_EQ(gain->GetUnits(), "dB");
    EXPECT_NEAR(gain->GetContinuous(), 0.25, 1e-9);
}

TEST(LinearGainControl, StepCountsTruncate) {
    struct Case {
        double minimum, maximum, step;
        int32_t steps;
    };
    // Steps are the range divided by the step, truncated, plus one: 1 / 0.3 = 3.33 gives 4, 24 /
    // 0.5 = 48 gives 49, and a zero step gives INT32_MAX instead of a division by zero.
    const Case cases[] = {
        {0, 1, 0.01, 101}, {0, 1, 0.3, 4}, {-12, 12, 0.5, 49}, {0, 1, 0, INT32_MAX}};
    for (const Case& c : cases) {
        CPluginControl_LinearGain gain(1, "g", c.minimum, c.maximum, c.step, c.minimum, true,
                                       nullptr, nullptr);
        EXPECT_EQ(gain.GetNumSteps(), c.steps) << c.step;
    }
}

TEST(LinearGainControl, ValueTextInDecibels) {
    auto gain = MakeGain();
    // INT32_MIN is linear 0 and shows as -INF; room 2 cuts that text to its first two characters
    // instead of replacing it with a star.
    EXPECT_EQ(ValueText(*gain, INT32_MIN, 31), "-INF");
    EXPECT_EQ(ValueText(*gain, INT32_MIN, 2), "-I");
    // Linear 0.5 is 20 * log10(0.5), about -6.02 dB, shown with one decimal; at room 4 the units
    // are dropped so that the number still fits.
    EXPECT_EQ(ValueText(*gain, ExpectedControlValue(0.5L, 0, 1), 31), "-6.0 dB");
    EXPECT_EQ(ValueText(*gain, ExpectedControlValue(0.5L, 0, 1), 4), "-6.0");
    EXPECT_EQ(ValueText(*gain, INT32_MAX, 31), "0.0 dB");
    EXPECT_EQ(ValueText(*gain, ExpectedControlValue(0.1L, 0, 1), 31), "-20.0 dB");
    // A level below -144 dB shows the floor.
    EXPECT_EQ(ValueText(*gain, INT32_MIN + 1, 31), "-144.0 dB");
}

TEST(LinearGainControl, ValueFromDecibelText) {
    auto gain = MakeGain(4.0);
    // Maximum 4 leaves room above unity: 6 dB is linear 10^(6/20), about 1.995, and the tolerance
    // of 2 absorbs the rounding of the parse.
    const int32_t sixDB = ExpectedControlValue(std::pow(10.0L, 6.0L / 20.0L), 0, 4);
    for (const char* text : {"6 dB", "6dB", "6", " 6 dB "})
        EXPECT_NEAR(gain->GetValueFromString(text), sixDB, 2) << text;
    EXPECT_NEAR(gain->GetValueFromString("-0.006 kdB"),
                ExpectedControlValue(std::pow(10.0L, -6.0L / 20.0L), 0, 4), 2);
    EXPECT_EQ(gain->GetValueFromString("60 dB"), INT32_MAX);  // clamped to the domain
    // Trailing words, text with no number, a prefix outside the range and empty text each throw
    // the parse error code.
    for (const char* text : {"6 dB more", "loud", "6 mdB", ""})
        EXPECT_EQ(ParseStatus(*gain, text), -7401) << text;
}

TEST(LinearGainControl, DefaultValueRoundTrip) {
    auto gain = MakeGain();
    const int32_t value = ExpectedControlValue(0.75L, 0, 1);
    gain->SetDefaultValue(value);
    EXPECT_EQ(gain->GetDefaultValue(), value);
    EXPECT_EQ(gain->GetValue(), ExpectedControlValue(0.25L, 0, 1));  // the value stays
}

TEST(LinearGainControl, AcceptedKeys) {
    auto gain = MakeGain();
    // Accepted are digits, the point, both signs, the letters of the units, the prefixes from kilo
    // upward, backspace and the codes 0x1C and 0x1D.
    for (char c : std::string("0123456789.+-dBkMGTPE\b\x1c\x1d"))
        EXPECT_TRUE(gain->IsKeyAccepted(c)) << int(c);
    // The explicit length 8 keeps the NUL in the string, so NUL is checked along with x, the
    // prefixes below the range, space, comma and lower-case e.
    for (char c : std::string("xmuf ,e\0", 8)) EXPECT_FALSE(gain->IsKeyAccepted(c)) << int(c);
}

TEST(LinearControl, PlainRealRange) {
    CPluginControl_Linear frequency(FourCharCode("freq"), "Frequency\nFreq", 20.0, 20000.0, 1.0,
                                    1000.0, false, kFirstGainPrefix, kLastGainPrefix);
    // 19981 steps: (20000 - 20) / 1 gives 19980 intervals, plus one.
    EXPECT_EQ(frequency.GetNumSteps(), 19981);
    EXPECT_EQ(frequency.GetValue(), ExpectedControlValue(1000.0L, 20, 20000));
    EXPECT_FALSE(frequency.IsAutomatable());
    EXPECT_EQ(frequency.GetTypeCode(), 0);
    EXPECT_EQ(ValueText(frequency, ExpectedControlValue(2500.0L, 20, 20000), 31), "2.5k");
    EXPECT_NEAR(frequency.GetValueFromString("2.5k"), ExpectedControlValue(2500.0L, 20, 20000), 1);
    // The name holds a long and a short form split at the newline: the long form fits in 31, the
    // short form is used once the long one no longer fits, and room 2 cuts the short form.
    EXPECT_EQ(NameOfLength(frequency, 31), "Frequency");
    EXPECT_EQ(NameOfLength(frequency, 5), "Freq");
    EXPECT_EQ(NameOfLength(frequency, 2), "Fr");
}

TEST(DiscreteControl, StepsAndTexts) {
    CPluginControl_Discrete mode(FourCharCode("mode"), "Mode", 0, 10, 3, true);
    EXPECT_EQ(mode.GetNumSteps(), 11);
    EXPECT_EQ(mode.GetDiscrete(), 3);
    EXPECT_FALSE(mode.IsContinuous());
    const int32_t ten = mode.ConvertDiscreteToControl(10);
    EXPECT_EQ(ten, INT32_MAX);
    EXPECT_EQ(ValueText(mode, ten, 2), "10");
    // At room 1 the two digits of 10 do not fit and a star is shown instead, while a single digit
    // such as 7 still fits.
    EXPECT_EQ(ValueText(mode, ten, 1), "*");
    EXPECT_EQ(ValueText(mode, mode.ConvertDiscreteToControl(7), 1), "7");
    // Discrete parsing reads a leading integer and ignores what follows; numbers past the top,
    // including one too large for 32 bits, clamp to the maximum, and text with no number gives the
    // low end instead of an error.
    EXPECT_EQ(mode.GetValueFromString("7 steps"), mode.ConvertDiscreteToControl(7));
    EXPECT_EQ(mode.GetValueFromString("42"), ten);
    EXPECT_EQ(mode.GetValueFromString("none"), INT32_MIN);
    EXPECT_EQ(mode.GetValueFromString("99999999999999"), ten);
    EXPECT_EQ(NameOfLength(mode, 2), "Mo");
}

TEST(DiscreteControl, DefaultIsClampedWhenConverted) {
    CPluginControl_Discrete mode(FourCharCode("mode"), "Mode", -5, 5, 12, true);
    // A default of 12 lies outside -5..5 and is clamped to the top when converted, so both the
    // value and the default are INT32_MAX.
    EXPECT_EQ(mode.GetValue(), INT32_MAX);
    EXPECT_EQ(mode.GetDefaultValue(), INT32_MAX);
    mode.SetDefaultValue(mode.ConvertDiscreteToControl(-2));
    EXPECT_EQ(mode.ConvertControlToDiscrete(mode.GetDefaultValue()), -2);
}

TEST(DiscreteControl, AcceptedKeys) {
    CPluginControl_Discrete mode(1, "m", 0, 3, 0, true);
    for (char c : std::string("0123456789+-.:|\b\x1c\x1d"))
        EXPECT_TRUE(mode.IsKeyAccepted(c)) << int(c);
    for (char c : std::string("aOn e")) EXPECT_FALSE(mode.IsKeyAccepted(c)) << c;
}

TEST(OnOffControl, DefaultTexts) {
    CPluginControl_OnOff bypass(FourCharCode("bypa"), "Master Bypass\nBypass", 0, true, nullptr,
                                nullptr);
    EXPECT_EQ(bypass.GetNumSteps(), 2);
    EXPECT_EQ(bypass.GetValue(), INT32_MIN);
    // Only the on text, compared without regard to case, gives INT32_MAX; every other text,
    // including the empty one and "onn", reads as off.
    for (const char* on : {"on", "ON", "On"})
        EXPECT_EQ(bypass.GetValueFromString(on), INT32_MAX) << on;
    for (const char* off : {"Off", "yes", "", "onn"})
        EXPECT_EQ(bypass.GetValueFromString(off), INT32_MIN) << off;
    // At room 1 the digit form is shown; wider rooms show the text, cut to the room.
    EXPECT_EQ(ValueText(bypass, INT32_MAX, 1), "1");
    EXPECT_EQ(ValueText(bypass, INT32_MIN, 1), "0");
    EXPECT_EQ(ValueText(bypass, INT32_MAX, 31), "On");
    EXPECT_EQ(ValueText(bypass, INT32_MIN, 31), "Off");
    EXPECT_EQ(ValueText(bypass, INT32_MIN, 2), "Of");
    EXPECT_EQ(NameOfLength(bypass, 31), "Master Bypass");
    // "Master Bypass" needs 13 characters, so room 8 takes the short form.
    EXPECT_EQ(NameOfLength(bypass, 8), "Bypass");
}

TEST(OnOffControl, GivenTextsAndKeys) {
    CPluginControl_OnOff link(1, "Link", 1, false, "Linked", "Free");
    EXPECT_EQ(link.GetValue(), INT32_MAX);
    EXPECT_EQ(ValueText(link, INT32_MAX, 31), "Linked");
    // Given texts replace the defaults for parsing as well as for display, so "On" no longer
    // matches and reads as off.
    EXPECT_EQ(link.GetValueFromString("LINKED"), INT32_MAX);
    EXPECT_EQ(link.GetValueFromString("On"), INT32_MIN);
    // With only one text given, both default texts are used.
    CPluginControl_OnOff halfGiven(1, "x", 0, true, "Yes", nullptr);
    EXPECT_EQ(ValueText(halfGiven, INT32_MAX, 31), "On");
    const std::string longText(300, 'a');
    CPluginControl_OnOff longTexts(1, "x", 0, true, longText.c_str(), "b");
    // A given text longer than 254 characters is kept to its first 254, even when the room is
    // larger.
    EXPECT_EQ(ValueText(longTexts, INT32_MAX, 299), std::string(254, 'a'));
    for (char c : std::string("Ono0:")) EXPECT_TRUE(link.IsKeyAccepted(c)) << c;
    for (char c : std::string("fFN")) EXPECT_FALSE(link.IsKeyAccepted(c)) << c;
}
