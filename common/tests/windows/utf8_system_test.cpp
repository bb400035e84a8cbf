// The portable UTF-8 converter must answer as the system converters do (code page UTF-8, no flags):
// the portable build of the strings relies on it.
#include <windows.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Utf8.h"

namespace {

// Asks for the length first, then converts into a buffer of that size. A length of zero or less,
// from empty input or a failure, gives an empty result. Each 16-bit wchar_t unit is copied as-is
// into the u16string.
std::u16string SystemToUtf16(const std::string& bytes) {
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0],
                            units);
    return std::u16string(out.begin(), out.end());
}

// Follows the same two-call pattern: a null output returns the unit count, and the second call
// fills the buffer.
std::u16string PortableToUtf16(const std::string& bytes) {
    std::u16string out(Utf8::ToUtf16(bytes.data(), bytes.size(), nullptr), u'\0');
    Utf8::ToUtf16(bytes.data(), bytes.size(), &out[0]);
    return out;
}

std::string SystemToUtf8(const std::u16string& units) {
    const std::wstring wide(units.begin(), units.end());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &out[0], bytes,
                            nullptr, nullptr);
    return out;
}

std::string PortableToUtf8(const std::u16string& units) {
    std::string out(Utf8::FromUtf16(units.data(), units.size(), nullptr), '\0');
    Utf8::FromUtf16(units.data(), units.size(), &out[0]);
    return out;
}

// Byte values at the edges of every range the decoder distinguishes.
const unsigned char kEdgeBytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                    0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};

// Covers all 256 single bytes and all 65536 byte pairs. The first mismatch stops the test and
// prints the byte values.
TEST(Utf8AgainstSystem, EveryOneAndTwoByteInput) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        ASSERT_EQ(PortableToUtf16(one), SystemToUtf16(one)) << a;
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(PortableToUtf16(two), SystemToUtf16(two)) << a << " " << b;
        }
    }
}

// Leads 0xC0 to 0xFF (64 values) with 20 edge bytes in each later position give 25600 three-byte
// inputs and 512000 four-byte inputs.
TEST(Utf8AgainstSystem, MultiByteLeadsWithEdgeContinuations) {
    for (int lead = 0xC0; lead < 0x100; ++lead)
        for (unsigned char b : kEdgeBytes)
            for (unsigned char c : kEdgeBytes) {
                const std::string three{static_cast<char>(lead), static_cast<char>(b),
                                        static_cast<char>(c)};
                ASSERT_EQ(PortableToUtf16(three), SystemToUtf16(three))
                    << lead << " " << +b << " " << +c;
                for (unsigned char d : kEdgeBytes) {
                    const std::string four = three + static_cast<char>(d);
                    ASSERT_EQ(PortableToUtf16(four), SystemToUtf16(four))
                        << lead << " " << +b << " " << +c << " " << +d;
                }
            }
}

TEST(Utf8AgainstSystem, RandomByteStrings) {
    // A fixed seed makes every run test the same 20000 strings.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> length(1, 16), byte(0x00, 0xFF), highByte(0x80, 0xFF);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes;
        for (int n = length(random); n > 0; --n)
            bytes += static_cast<char>(i % 2 ? highByte(random) : byte(random));
        ASSERT_EQ(PortableToUtf16(bytes), SystemToUtf16(bytes)) << i;
    }
}

TEST(Utf8AgainstSystem, EveryUnitAndSurrogateNeighbours) {
    const char16_t neighbours[] = {0x0041, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000};
    // char32_t lets the loop reach 0x10000. A char16_t counter would wrap at 0xFFFF and never
    // stop.
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const std::u16string one(1, static_cast<char16_t>(unit));
        ASSERT_EQ(PortableToUtf8(one), SystemToUtf8(one)) << unit;
        // Each surrogate is paired with units on either side of both surrogate ranges, covering
        // valid pairs, reversed pairs and lone halves.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            for (char16_t next : neighbours) {
                const std::u16string two{static_cast<char16_t>(unit), next};
                ASSERT_EQ(PortableToUtf8(two), SystemToUtf8(two)) << unit << " " << +next;
            }
    }
}

}  // namespace
