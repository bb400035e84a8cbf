#include "XmlNesting.h"

#include <gtest/gtest.h>

#include <string>

#include "Repeat.h"

namespace {

struct NestingCase {
    std::string text;
    size_t deepest;
};

class Nesting : public testing::TestWithParam<NestingCase> {};

TEST_P(Nesting, CountsTheLevelsThatTheParserEnters) {
    EXPECT_EQ(DeepestNesting(GetParam().text), GetParam().deepest) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Nesting,
    testing::Values(
        NestingCase{"", 0}, NestingCase{"plain text", 0}, NestingCase{"<a/>", 1},
        NestingCase{"<a />", 1}, NestingCase{"<a><b/></a>", 2},
        NestingCase{"<a><b><c></c></b></a>", 3}, NestingCase{"<a></a><b><c></c></b>", 2},
        NestingCase{"<?xml version=\"1.0\"?><!-- <x><y> --><a/>", 1},
        NestingCase{"<a><![CDATA[<x><y><z>]]></a>", 1},
        NestingCase{"<a x='>' y=\"/>\"><b/></a>", 2}, NestingCase{"<!DOCTYPE a><a>", 1},
        NestingCase{"<a>t</a><b>", 1},
        // An end tag at the top level is skipped; a mismatched one, or text at the top level,
        // stops.
        NestingCase{"</a><a>", 1}, NestingCase{"<a></b><c><d>", 1}, NestingCase{"t<a>", 0},
        // Names start with a letter, '_' or any byte from 127 up (0x7F included).
        NestingCase{"< a><1b><_c><\xC3\xA9>", 2}, NestingCase{"<a><\x7F><\x7F>", 3},
        // A numeric reference runs to the next ';' when only digits follow its last 'x' or '#':
        // "&#x</a>x1;" is one reference, its end tag included; a bad one stops the parser.
        NestingCase{"<a>&#x</a>x1;<b>", 2}, NestingCase{"<a>&#</a>#1;<b>", 2},
        NestingCase{"<a>&#x</a>q;<b>", 1},
        // A declaration's version, encoding and standalone values are quoted; other parts are not.
        NestingCase{"<a><?xml version=\"></a>\"?><b>", 2},
        NestingCase{"<a><?xml x=\"></a>\"?><b>", 1},
        // Cut short anywhere: counted as far as it goes, never read past the end.
        NestingCase{"<a><b", 2}, NestingCase{"<a x='", 1}, NestingCase{"<a><!--", 1},
        NestingCase{"<a><![CDATA[", 1}, NestingCase{"<", 0}, NestingCase{"<a><?", 1},
        NestingCase{"<a></", 1},
        // The text ends at its first zero byte.
        NestingCase{std::string("<a>\0<b><c>", 10), 1},
        // A lead byte that would swallow what follows it: the text reads two ways.
        NestingCase{"<a>\xDF</a><b>", kUnreadableNesting},
        NestingCase{"<a x=\"\xEF\"/>", kUnreadableNesting},
        NestingCase{"<?xml> <\xEF \xEF=\"\xEF", kUnreadableNesting},
        NestingCase{"<a>\xEF\xBB\xBF</a>", kUnreadableNesting},
        NestingCase{"\xEF\xBB\xBF<a>\xE2\x82\xAC</a>", 1}));

TEST(Nesting, DeepTextIsCountedWithoutRecursion) {
    EXPECT_EQ(DeepestNesting(Repeat("<a>", 100000)), 100000u);
}

// The faults found by fuzzing: every "<\x7F>" is one more level, and a lead byte before "</"
// swallows its "<" in UTF-8 mode.
TEST(Nesting, FuzzedLogsCountAtLeastWhatTheParserBuilds) {
    EXPECT_EQ(DeepestNesting("<FileList>" + Repeat("<\x7F>", 8000)), 8001u);
    EXPECT_EQ(DeepestNesting("\xEF\xBB\xBF<FileList>" + Repeat("<a>\xDF</a>", 8000)),
              kUnreadableNesting);
}

}  // namespace
