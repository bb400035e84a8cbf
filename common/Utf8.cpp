#include "Utf8.h"

namespace Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one code point as one or two UTF-16 units and returns how many.
size_t PutUtf16(char32_t codePoint, char16_t* out) {
    if (codePoint < 0x10000) {
        if (out) out[0] = static_cast<char16_t>(codePoint);
        return 1;
    }
    if (out) {
        const char32_t v = codePoint - 0x10000;
        out[0] = static_cast<char16_t>(0xD800 + (v >> 10));
        out[1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    }
    return 2;
}

size_t PutUtf8(char32_t codePoint, char* out) {
    size_t n;
    if (codePoint < 0x80)
        n = 1;
    else if (codePoint < 0x800)
        n = 2;
    else if (codePoint < 0x10000)
        n = 3;
    else
        n = 4;
    if (out) {
        static const unsigned char lead[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};
        for (size_t i = n - 1; i > 0; --i) {
            out[i] = static_cast<char>(0x80 | (codePoint & 0x3F));
            codePoint >>= 6;
        }
        out[0] = static_cast<char>(lead[n] | codePoint);
    }
    return n;
}

// Decodes the sequence that starts with lead; position is just after the lead and moves past the
// bytes taken. Invalid sequences give U+FFFD, taking the bytes the system decoder takes:
// * a byte that cannot start a sequence (80-C1, F5-FF) is taken alone;
// * a sequence cut off by the end of the input takes the rest of the input;
// * a byte that is not a continuation byte ends the sequence and is not taken;
// * the second byte of an overlong three- or four-byte form (E0 80-9F, F0 80-8F) or of an encoded
//   surrogate (ED A0-BF) is taken with the lead; past U+10FFFF (F4 90-BF) the lead and second byte
//   are taken and the third is not.
char32_t DecodeAfterLead(unsigned char lead, const unsigned char* bytes, size_t& position,
                         size_t count) {
    if (lead < 0x80) return lead;
    size_t following;
    char32_t value;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }

    if (count - position < following) {
        position = count;
        return kReplacement;
    }

    for (size_t remaining = following; remaining > 0; --remaining) {
        const unsigned char next = bytes[position];
        if ((next & 0xC0) != 0x80) return kReplacement;
        value = (value << 6) | (next & 0x3F);
        // value now holds the code point shifted right by 6 * (remaining - 1) bits.
        if (remaining == 2 && value >= (0x110000 >> 6)) return kReplacement;
        ++position;
        if (remaining == 3 && value < (0x10000 >> 12)) return kReplacement;
        if (remaining == 2 &&
            (value < (0x800 >> 6) || (value >= (0xD800 >> 6) && value <= (0xDFFF >> 6))))
            return kReplacement;
    }
    return value;
}

}  // namespace

size_t ToUtf16(const char* text, size_t count, char16_t* out) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t units = 0;
    size_t i = 0;
    while (i < count) {
        const unsigned char lead = bytes[i++];
        units += PutUtf16(DecodeAfterLead(lead, bytes, i, count), out ? out + units : nullptr);
    }
    return units;
}

size_t FromUtf16(const char16_t* text, size_t count, char* out) {
    size_t bytes = 0;
    for (size_t i = 0; i < count; ++i) {
        char32_t codePoint = text[i];
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            if (codePoint <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else {
                codePoint = kReplacement;
            }
        }
        bytes += PutUtf8(codePoint, out ? out + bytes : nullptr);
    }
    return bytes;
}

}  // namespace Utf8
