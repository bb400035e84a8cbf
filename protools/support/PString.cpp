/*
 * Copies, appends and compares strings whose byte 0 holds the character count, and picks the line
 * of a multi-line C string that fits a width. Appends clip to their limit instead of failing, and
 * AppendNumberToPString uses AppendPString for both the leading zeros and the host's digits.
 */
#include "PString.h"

#include <cstring>

#include "DAEError.h"
#include "HostToolbox.h"

void CopyPString(const unsigned char* source, unsigned char* destination) {
    // memmove allows overlapping buffers; the count covers the length byte too, so a 255-character
    // string moves 256 bytes.
    std::memmove(destination, source, size_t(source[0]) + 1);
}

void CopyStr63(const unsigned char* source, unsigned char* destination) {
    unsigned char length = source[0] > 63 ? 63 : source[0];
    std::memmove(destination + 1, source + 1, length);
    destination[0] = length;
}

void AppendPString(int16_t maximum, const unsigned char* source, unsigned char* destination) {
    // The length byte cannot count past 255.
    int limit = maximum > 255 ? 255 : maximum;
    int have = destination[0];
    int take = source[0];
    // Example: limit 10, have 7, take 5 gives take 3; when have already exceeds limit, take goes
    // negative and nothing is appended.
    if (have + take > limit) take = limit - have;
    if (take <= 0) return;
    std::memmove(destination + 1 + have, source + 1, size_t(take));
    destination[0] = (unsigned char)(have + take);
}

bool EqualPStrings(const unsigned char* first, const unsigned char* second) {
    if (first == nullptr || second == nullptr) return first == second;
    // The lengths are compared first, so memcmp reads only characters both strings hold.
    return first[0] == second[0] && std::memcmp(first + 1, second + 1, first[0]) == 0;
}

void AppendNumberToPString(int32_t number, unsigned char* destination, int16_t digits) {
    IHostToolbox* toolbox = GetHostToolbox();
    ThrowIfNil(toolbox);
    unsigned char text[256] = {0};
    toolbox->NumToString(number, text);
    static const unsigned char kZero[] = {1, '0'};
    // Example: digits 4 and text "42" append two zeros, giving "0042"; a text as long as digits
    // adds none.
    for (int missing = digits - text[0]; missing > 0; --missing)
        AppendPString(255, kZero, destination);
    AppendPString(255, text, destination);
}

void CopyFittingName(char* destination, const char* source, int32_t maximum) {
    if (maximum < 0) maximum = 0;
    if (source == nullptr) {
        destination[0] = 0;
        return;
    }
    const char* line = source;
    size_t length = 0;
    for (;;) {
        const char* end = std::strchr(line, '\n');
        length = end ? size_t(end - line) : std::strlen(line);
        // A line with no line feed after it ends the search, so the last line is taken even when
        // too long.
        if (length <= size_t(maximum) || end == nullptr) break;
        line = end + 1;
    }
    if (length > size_t(maximum)) length = size_t(maximum);
    std::memmove(destination, line, length);
    destination[length] = 0;
}
