/*
 * Implements integer-step controls. A step is mapped to and from the control value with the
 * ControlValueMath helpers over minimum..maximum. Typed text is read as its leading decimal
 * integer, and values are shown as decimal digits, or as a star when they do not fit. The on/off
 * control narrows the range to steps 0 and 1 and replaces the digits with its own two texts,
 * matched without regard to letter case.
 */
#include "PluginControlDiscrete.h"

#include <cstdio>
#include <cstring>

#include "ControlValueMath.h"
#include "PString.h"

namespace {

// Accepts digits, signs, point, colon, bar and the character codes 8, 28 and 29.
bool IsDiscreteKey(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ':' || c == '|' ||
           c == 8 || c == 28 || c == 29;
}

// The optionally signed decimal integer after leading blanks, saturated to 32 bits; 0 when the
// text does not start with one.
int32_t LeadingInteger(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' ||
           *text == '\f')
        ++text;
    bool negative = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        // The magnitude is capped at 2^31 after each digit, so it cannot overflow int64_t and
        // still leaves room for INT32_MIN. Thus -99999999999 ends at -2147483648, while
        // 99999999999 is clamped to INT32_MAX below.
        if (magnitude > int64_t(INT32_MAX) + 1) magnitude = int64_t(INT32_MAX) + 1;
    }
    int64_t value = negative ? -magnitude : magnitude;
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

bool EqualIgnoringCase(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b) {
        // Only ASCII lowercase letters are raised, by subtracting 32; every other byte compares as
        // it is.
        char x = (*a >= 'a' && *a <= 'z') ? char(*a - 32) : *a;
        char y = (*b >= 'a' && *b <= 'z') ? char(*b - 32) : *b;
        if (x != y) return false;
    }
    // The texts are equal only when both end at the same point, so "on" and "onx" differ.
    return *a == *b;
}

// Copies at most 254 characters plus the terminating zero, matching the 255-byte text fields; the
// text must not be null.
void CopyText254(char* destination, const char* text) {
    size_t count = std::strlen(text);
    if (count > 254) count = 254;
    std::memcpy(destination, text, count);
    destination[count] = 0;
}

}  // namespace

CPluginControl_Discrete::CPluginControl_Discrete(uint32_t id, const char* name, int32_t minimum,
                                                 int32_t maximum, int32_t defaultStep,
                                                 bool automatable)
    : m_id(id),
      m_name(name ? name : ""),
      m_minimum(minimum),
      m_maximum(maximum),
      m_default(defaultStep),
      m_automatable(automatable) {
    // The starting value comes from the default step through the same mapping used for every
    // value.
    m_value = ConvertDiscreteToControl(defaultStep);
}

int32_t CPluginControl_Discrete::GetNumSteps() const {
    // Computed in 64 bits because maximum - minimum + 1 overflows int32_t for wide ranges:
    // INT32_MIN..INT32_MAX gives 2^32, which is then clamped.
    int64_t steps = int64_t(m_maximum) - int64_t(m_minimum) + 1;
    return steps > INT32_MAX ? INT32_MAX : int32_t(steps);
}

int32_t CPluginControl_Discrete::GetValueFromString(const char* text) const {
    return ConvertDiscreteToControl(LeadingInteger(text));
}

bool CPluginControl_Discrete::IsKeyAccepted(char c) const {
    return IsDiscreteKey(c);
}

void CPluginControl_Discrete::GetNameOfLength(char* text, int32_t length, uint32_t) const {
    CopyFittingName(text, m_name.c_str(), length);
}

void CPluginControl_Discrete::GetValueString(char* text, int32_t length, int32_t value) const {
    char digits[16];
    // Sixteen bytes hold any signed 32-bit decimal. When the digit count exceeds the room, a
    // single star replaces the number, so 12345 in a room of 4 becomes a star.
    int count = std::snprintf(digits, sizeof digits, "%ld", long(ConvertControlToDiscrete(value)));
    CopyCut(text, count > length ? "*" : digits, length);
}

int32_t CPluginControl_Discrete::ConvertDiscreteToControl(int32_t step) const {
    return DiscreteToControlValue(step, m_minimum, m_maximum);
}

int32_t CPluginControl_Discrete::ConvertControlToDiscrete(int32_t value) const {
    return ControlValueToDiscrete(value, m_minimum, m_maximum);
}

CPluginControl_OnOff::CPluginControl_OnOff(uint32_t id, const char* name, int32_t defaultStep,
                                           bool automatable, const char* onText,
                                           const char* offText)
    : CPluginControl_Discrete(id, name, 0, 1, defaultStep, automatable) {
    // Custom texts are used only when both are given; one null text makes both fall back to the
    // defaults.
    bool given = onText != nullptr && offText != nullptr;
    CopyText254(m_onText, given ? onText : "On");
    CopyText254(m_offText, given ? offText : "Off");
}

int32_t CPluginControl_OnOff::GetValueFromString(const char* text) const {
    // Any text that is not the on text, including an empty one, reads as step 0.
    return ConvertDiscreteToControl(EqualIgnoringCase(text, m_onText) ? 1 : 0);
}

bool CPluginControl_OnOff::IsKeyAccepted(char c) const {
    // Only the letters O, n and o are added to the discrete keys, whatever the on and off texts
    // are.
    return c == 'O' || c == 'n' || c == 'o' || IsDiscreteKey(c);
}

void CPluginControl_OnOff::GetValueString(char* text, int32_t length, int32_t value) const {
    bool on = ConvertControlToDiscrete(value) != 0;
    // With room for fewer than two characters, the step is shown as a digit instead of the text.
    if (length >= 2)
        CopyCut(text, on ? m_onText : m_offText, length);
    else
        CopyCut(text, on ? "1" : "0", length);
}
