/*
 * Checks what a filter reports about itself against a table of expected rows, and then probes the
 * index one past the parameter count, where the getters must write nothing.
 */
#include "FilterIdentity.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
const char kUnwritten[] = "(unwritten)";
}

void ExpectFilterIdentity(CFilter& filter, const char* name, const char (&id)[5],
                          const std::vector<ParameterRow>& rows, const char* labelPastEnd) {
    char text[64];
    filter.GetName(text);
    EXPECT_STREQ(text, name);
    EXPECT_EQ(filter.GetID(), FourCC(id));
    const int count = static_cast<int>(rows.size());
    // ASSERT rather than EXPECT, so the loop never indexes rows past their end when the counts
    // differ.
    ASSERT_EQ(filter.GetNumParams(), count);
    for (int i = 0; i < count; ++i) {
        filter.GetParameterName(i, text);
        EXPECT_STREQ(text, rows[i].name) << i;
        // The sentinel is written first, so a getter that writes no label leaves it in place,
        // which is what a null label in the row expects.
        std::strcpy(text, kUnwritten);
        filter.GetParameterLabel(i, text);
        EXPECT_STREQ(text, rows[i].label ? rows[i].label : kUnwritten) << i;
        EXPECT_FLOAT_EQ(filter.GetParameter(i), rows[i].defaultValue) << i;
    }
    // The past-end name and display share one buffer, so a write by either of them breaks the
    // single comparison that follows.
    std::strcpy(text, kUnwritten);
    filter.GetParameterName(count, text);
    filter.GetParameterDisplay(count, text);
    EXPECT_STREQ(text, kUnwritten);
    filter.GetParameterLabel(count, text);
    EXPECT_STREQ(text, labelPastEnd ? labelPastEnd : kUnwritten);
}
