/*
 * Checks that CDAEError keeps its code and that the ThrowIf helpers test only part of their
 * argument, reading thrown codes through CodeOf.
 */
#include "DAEError.h"

#include <gtest/gtest.h>

namespace {

int32_t CodeOf(void (*action)()) {
    try {
        action();
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    // 0 means nothing was thrown; exceptions of other types leave CodeOf uncaught.
    return 0;
}

}  // namespace

TEST(DAEError, CarriesItsCodeThroughCopies) {
    CDAEError error(-7125);
    CDAEError copy(error);
    EXPECT_EQ(copy.GetCode(), -7125);
}

TEST(DAEError, ThrowIfFalseTestsOnlyTheLowByte) {
    EXPECT_EQ(ThrowIfFalse(1), 1);
    // 0x1FF has low byte 0xFF, so it passes and that byte comes back; 0x100 has low byte 0 and
    // throws.
    EXPECT_EQ(ThrowIfFalse(0x1FF), 0xFF);
    EXPECT_EQ(CodeOf([] { ThrowIfFalse(0x100); }), -7400);
    EXPECT_EQ(CodeOf([] { ThrowIfFalse(0); }), -7400);
}

TEST(DAEError, ThrowIfNilThrowsForNullOnly) {
    int x = 0;
    EXPECT_NO_THROW(ThrowIfNil(&x));
    EXPECT_EQ(CodeOf([] { ThrowIfNil(nullptr); }), -7053);
}

TEST(DAEError, ThrowIfOSErrTestsOnlyTheLow16Bits) {
    EXPECT_EQ(ThrowIfOSErr(0), 0);
    EXPECT_EQ(ThrowIfOSErr(0x10000), 0);
    EXPECT_EQ(CodeOf([] { ThrowIfOSErr(-7126); }), -7126);
    // 0x1E3B6 has low half 0xE3B6, that is -7242.
    EXPECT_EQ(CodeOf([] { ThrowIfOSErr(0x1E3B6); }), -7242);
}
