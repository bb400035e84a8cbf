/*
 * Formats and reads real control values with SI prefixes and units. FormatReal picks the largest
 * prefix of the range whose factor the magnitude exceeds and divides by it. It then sheds
 * decimals, spacing and units until the text fits the room, falling back to star forms. ParseReal
 * accepts one decimal number and at most one word, strips the units from the end of the word, and
 * multiplies by the factor of the remaining prefix, throwing CDAEError on anything else.
 */
#include "ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DAEError.h"

// Ordered by rising factor; the prefix search in FormatReal stops at the first factor the
// magnitude does not exceed, so it relies on this order.
const SUnitPrefix kUnitPrefixes[12] = {
    {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"m", 1e-3}, {"", 1.0},
    {"k", 1e3},   {"M", 1e6},   {"G", 1e9},  {"T", 1e12}, {"P", 1e15}, {"E", 1e18},
};

namespace {

std::string Fixed(double x, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the decimal number at the start of text (sign, digits with an optional point, an
// optional exponent), 0 when there is none.
size_t ScanNumber(const char* text) {
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (text[i] == '.') {
        ++i;
        while (IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A mantissa needs a digit before or after the point: "1." and ".5" count, while "+." does
    // not.
    if (digits == 0) return 0;
    // The exponent is taken only with at least one digit, so in "3e" only "3" is the number and
    // the e is left for the word.
    if (text[i] == 'e' || text[i] == 'E') {
        size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-') ++j;
        if (IsDigit(text[j])) {
            while (IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

[[noreturn]] void Refuse() {
    throw CDAEError(kDAEErrException);
}

}  // namespace

std::string FormatReal(double x, int32_t precision, const std::string& units, int32_t room,
                       SUnitPrefixRange prefixes, bool spaced) {
    std::string prefix;
    double divisor = 1.0;
    // Zero gets no prefix. Otherwise the first entry is the fallback, and each larger factor that
    // the magnitude strictly exceeds replaces it. With a range m..k, 1500 becomes 1.5 with k, 1000
    // stays with the empty prefix, and 0.0005 keeps m.
    if (x != 0.0 && !prefixes.empty()) {
        double magnitude = std::fabs(x);
        prefix = prefixes.begin->text;
        divisor = prefixes.begin->factor;
        for (const SUnitPrefix* entry = prefixes.begin; entry != prefixes.end; ++entry) {
            if (!(magnitude > entry->factor)) break;
            prefix = entry->text;
            divisor = entry->factor;
        }
    }
    int decimals = precision < 0 ? 0 : precision;
    double smallest = 1.0;  // 10^-decimals
    for (int i = 0; i < decimals; ++i) smallest /= 10.0;
    // Negative values that round to zero are made zero, so -0.03 at one decimal reads 0.0 rather
    // than -0.0.
    if (x < 0.0 && x > -smallest) x = 0.0;

    const size_t fit = room < 0 ? 0 : size_t(room);
    std::string number = Fixed(x / divisor, decimals);
    // Decimals are dropped one at a time until number and prefix fit, never below zero; the units
    // are not counted here.
    while (number.size() + prefix.size() > fit && decimals > 0)
        number = Fixed(x / divisor, --decimals);

    // Forms are tried in order of preference, and an empty entry stands in for the spaced form
    // when spacing is off. For example, with 1234.5, precision 2, units Hz and room 7, "1234.50
    // Hz" and "1234.50Hz" are too long, so "1234.50" is returned.
    const std::string forms[] = {
        spaced ? number + " " + prefix + units : std::string(),
        number + prefix + units,
        number + prefix,
    };
    for (const std::string& form : forms)
        if (!form.empty() && form.size() <= fit) return form;
    const std::string starred[] = {"* " + prefix + units, "*" + prefix + units, "*" + prefix};
    for (const std::string& form : starred)
        if (form.size() <= fit) return form;
    // The bare star is returned whatever the room.
    return "*";
}

double ParseReal(const char* text, const std::string& units, SUnitPrefixRange prefixes) {
    const char* p = text;
    while (IsBlank(*p)) ++p;
    size_t length = ScanNumber(p);
    if (length == 0) Refuse();
    // strtod sees only the scanned characters, so it cannot consume more than ScanNumber accepted.
    double value = std::strtod(std::string(p, length).c_str(), nullptr);
    // An overflow such as 1e999 gives infinity and is refused.
    if (!std::isfinite(value)) Refuse();
    p += length;

    while (IsBlank(*p)) ++p;
    const char* wordStart = p;
    while (*p != 0 && !IsBlank(*p)) ++p;
    std::string word(wordStart, p);
    while (IsBlank(*p)) ++p;
    // Anything after the first word, such as a second word, refuses the text.
    if (*p != 0) Refuse();

    // The units are removed only as a suffix of the word: with units Hz, "kHz" leaves "k" and "Hz"
    // leaves the empty word.
    if (!units.empty() && word.size() >= units.size() &&
        word.compare(word.size() - units.size(), units.size(), units) == 0)
        word.erase(word.size() - units.size());

    // Without prefixes, the word must be empty after the units are stripped. With prefixes, even a
    // bare number needs the empty-text entry in the range, or it is refused.
    if (prefixes.empty()) {
        if (!word.empty()) Refuse();
        return value;
    }
    for (const SUnitPrefix* entry = prefixes.begin; entry != prefixes.end; ++entry)
        if (word == entry->text) return value * entry->factor;
    Refuse();
}
