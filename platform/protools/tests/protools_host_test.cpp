/*
 * Checks with GoogleTest that four-character codes keep their first character in the top byte and
 * convert back to text, that the plug-in chunk header is 56 bytes, and that the fake toolbox is
 * installed only while it is alive.
 */
#include <gtest/gtest.h>

#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "PlugInChunk.h"

TEST(FourCharCode, FirstCharacterIsTheHighByte) {
    EXPECT_EQ(FourCharCode("elck"), 0x656C636Bu);
    EXPECT_EQ(FourCharCode("0djp"), 0x30646A70u);
    char text[5];
    FourCharCodeToText(0x30646A70u, text);
    EXPECT_STREQ(text, "0djp");
}

TEST(PlugInChunk, HeaderIs56BytesInEveryBuild) {
    EXPECT_EQ(offsetof(SFicPlugInChunk, fData), 56u);
}

TEST(FakeHostToolbox, InstallsItselfAndAnswersDecimalText) {
    ASSERT_EQ(GetHostToolbox(), nullptr);
    {
        CFakeHostToolbox toolbox;
        EXPECT_EQ(GetHostToolbox(), &toolbox);
        unsigned char text[256];
        // This is the lowest 32-bit value, written as a sum because the literal 2147483648 is not
        // an int. The answer comes back with its length in byte 0.
        GetHostToolbox()->NumToString(-2147483647 - 1, text);
        EXPECT_EQ(std::string((const char*)text + 1, text[0]), "-2147483648");
    }
    EXPECT_EQ(GetHostToolbox(), nullptr);
}
