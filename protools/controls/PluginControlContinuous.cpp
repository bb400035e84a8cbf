/*
 * Implements real-valued plugin controls. The continuous base turns typed text into a control
 * value, and a control value into display text, by passing through the domain value; the mapping
 * between the two is left to the pure virtual conversions. The linear control supplies that
 * mapping over minimum..maximum and counts its steps. The gain control leaves the mapping abstract
 * but reads and shows the domain value as an amplitude in decibels. The linear gain joins both
 * over one shared virtual continuous part, and unit prefixes are held as a half-open range of
 * table entries.
 */
#include "PluginControlContinuous.h"

#include <cmath>

#include "ControlValueMath.h"
#include "LevelConversions.h"
#include "PString.h"

namespace {

// Turns the inclusive pair first..last into a half-open range: first at entry 4 and last at entry
// 6 give begin 4 and end 7, three entries. A null end, or last before first, leaves both pointers
// null, which is an empty range.
SUnitPrefixRange MakeRange(const SUnitPrefix* first, const SUnitPrefix* last) {
    SUnitPrefixRange range;
    if (first != nullptr && last != nullptr && last >= first) {
        range.begin = first;
        range.end = last + 1;
    }
    return range;
}

int32_t StepCount(double minimum, double maximum, double step) {
    double count = (maximum - minimum) / step + 1.0;
    if (!(count > 0.0)) return 0;  // not a number (no step) or an empty range
    // Saturate before the cast, since converting a double outside the int32_t range is undefined
    // behaviour.
    if (count >= 2147483647.0) return INT32_MAX;
    return int32_t(count);
}

}  // namespace

// A null name becomes the empty string. Units stay empty here; the gain constructor sets them in
// its body.
CPluginControl_Continuous::CPluginControl_Continuous(uint32_t id, const char* name, double minimum,
                                                     double maximum, double defaultValue,
                                                     bool automatable,
                                                     const SUnitPrefix* firstPrefix,
                                                     const SUnitPrefix* lastPrefix)
    : m_id(id),
      m_name(name ? name : ""),
      m_minimum(minimum),
      m_maximum(maximum),
      m_default(defaultValue),
      m_automatable(automatable),
      m_prefixes(MakeRange(firstPrefix, lastPrefix)) {}

int32_t CPluginControl_Continuous::GetValueFromString(const char* text) const {
    // ParseReal throws CDAEError for text it cannot read, so no control value is returned then.
    // The domain value it yields goes through the subclass's mapping.
    return ConvertContinuousToControl(ParseReal(text, m_units, m_prefixes));
}

// Accepts digits, point, signs and the character codes 8, 28 and 29. It then accepts any character
// found in the units or in the text of any prefix of the range, so with units dB and a range
// holding k, the letters d, B and k pass.
bool CPluginControl_Continuous::IsKeyAccepted(char c) const {
    if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 8 || c == 28 || c == 29)
        return true;
    if (c != 0 && m_units.find(c) != std::string::npos) return true;
    for (const SUnitPrefix* entry = m_prefixes.begin; entry != m_prefixes.end; ++entry)
        if (c != 0 && std::string(entry->text).find(c) != std::string::npos) return true;
    return false;
}

void CPluginControl_Continuous::GetNameOfLength(char* text, int32_t length, uint32_t) const {
    // The key argument is ignored here.
    CopyFittingName(text, m_name.c_str(), length);
}

void CPluginControl_Continuous::GetValueString(char* text, int32_t length, int32_t value) const {
    // Spacing between number and units is asked for only when units exist; without units
    // FormatReal tries the unspaced forms alone.
    std::string formatted = FormatReal(ConvertControlToContinuous(value), m_precision, m_units,
                                       length, m_prefixes, !m_units.empty());
    CopyCut(text, formatted.c_str(), length);
}

CPluginControl_Linear::CPluginControl_Linear(uint32_t id, const char* name, double minimum,
                                             double maximum, double step, double defaultValue,
                                             bool automatable, const SUnitPrefix* firstPrefix,
                                             const SUnitPrefix* lastPrefix)
    : CPluginControl_Continuous(id, name, minimum, maximum, defaultValue, automatable, firstPrefix,
                                lastPrefix),
      m_numSteps(StepCount(m_minimum, m_maximum, step)) {
    // The virtual base is already built at this point, so m_minimum, m_maximum and m_default are
    // set. The qualified call names the linear mapping directly rather than relying on virtual
    // dispatch during construction.
    m_value = CPluginControl_Linear::ConvertContinuousToControl(m_default);
}

int32_t CPluginControl_Linear::ConvertContinuousToControl(double x) const {
    // Both conversions delegate to the ControlValueMath helpers with the stored bounds; the step
    // count plays no part in them.
    return RealToControlValue(x, m_minimum, m_maximum);
}

double CPluginControl_Linear::ConvertControlToContinuous(int32_t value) const {
    return ControlValueToReal(value, m_minimum, m_maximum);
}

CPluginControl_Gain::CPluginControl_Gain(uint32_t id, const char* name, double minimum,
                                         double maximum, double defaultValue, bool automatable,
                                         const SUnitPrefix* firstPrefix,
                                         const SUnitPrefix* lastPrefix)
    : CPluginControl_Continuous(id, name, minimum, maximum, defaultValue, automatable, firstPrefix,
                                lastPrefix) {
    // Set in the body because m_units belongs to the virtual base, which this initializer list
    // cannot fill member by member.
    m_units = "dB";
}

int32_t CPluginControl_Gain::GetValueFromString(const char* text) const {
    // Text is read in decibels, with the dB suffix stripped by ParseReal, then turned into an
    // amplitude with DBToLinear before the subclass's mapping.
    return ConvertContinuousToControl(DBToLinear(ParseReal(text, m_units, Prefixes())));
}

void CPluginControl_Gain::GetValueString(char* text, int32_t length, int32_t value) const {
    double amplitude = ConvertControlToContinuous(value);
    // An amplitude of zero has no finite decibel value, so a fixed text stands in for the
    // logarithm.
    if (amplitude == 0.0) {
        CopyCut(text, "-INF", length);
        return;
    }
    // The magnitude is taken, so amplitudes -a and a show the same decibel text. Spacing is always
    // requested because the units are always dB.
    std::string formatted = FormatReal(LinearToDB(std::fabs(amplitude)), m_precision, m_units,
                                       length, Prefixes(), true);
    CopyCut(text, formatted.c_str(), length);
}

// As the most derived class, this constructor alone initializes the shared virtual continuous
// part; the continuous arguments passed on by the gain and linear constructors are ignored. The
// bases run in declaration order: gain first sets the units, then linear computes the step count
// and the starting value. Calls resolve to the gain's text handling and to the linear conversions,
// the only overriders of each.
CPluginControl_LinearGain::CPluginControl_LinearGain(uint32_t id, const char* name, double minimum,
                                                     double maximum, double step,
                                                     double defaultValue, bool automatable,
                                                     const SUnitPrefix* firstPrefix,
                                                     const SUnitPrefix* lastPrefix)
    : CPluginControl_Continuous(id, name, minimum, maximum, defaultValue, automatable, firstPrefix,
                                lastPrefix),
      CPluginControl_Gain(id, name, minimum, maximum, defaultValue, automatable, firstPrefix,
                          lastPrefix),
      CPluginControl_Linear(id, name, minimum, maximum, step, defaultValue, automatable,
                            firstPrefix, lastPrefix) {}
