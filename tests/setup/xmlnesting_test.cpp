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
        NestingCase{"\xEF\xBB\xBF<a>\xE2\x82\xAC</a>", 1}));

// U+FEFF, U+FFFE and U+FFFF (EF BB BF, EF BF BE, EF BF BF) are white space to the library where it
// skips white space in UTF-8, and text in the other encodings; quoted values, comments and
// character data past its start hold them as they stand in every encoding. The depths are those
// the library builds.
INSTANTIATE_TEST_SUITE_P(
    NoncharacterBytes, Nesting,
    testing::Values(
        // A log as the setup writes it: the byte-order mark, and the three in a path.
        NestingCase{
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
            "<!-- Tidemar SetupMate log file -->\n<FileList>\n"
            "    <File path=\"C:\\\xEF\xBB\xBF\xEF\xBF\xBE\xEF\xBF\xBF\\a\xEF\xBB\xBF.dll\" />\n"
            "</FileList>\n",
            2},
        NestingCase{"<a x=\"\xEF\xBF\xBE\" "
                    "y='\xEF\xBB\xBF'>\xEF\xBB\xBFt\xEF\xBF\xBF<!--\xEF\xBF\xBF--><b/></a>",
                    2},
        // After a byte-order mark: white space before a name, between attributes, before '>',
        // between nodes at the top level.
        NestingCase{"\xEF\xBB\xBF<a \xEF\xBF\xBF><\xEF\xBB\xBF b/>\xEF\xBF\xBE</a \xEF\xBB\xBF>",
                    2},
        NestingCase{"\xEF\xBB\xBF<a><\xEF\xBB\xBF b><c/></b></a>", 3},
        NestingCase{"\xEF\xBB\xBF<a/>\xEF\xBF\xBE<b><c/></b>", 2},
        NestingCase{"\xEF\xBB\xBF<a><\xEF\xBB\xBF>", 2},
        // Without one, before any declaration: an attribute name, an element name, text, and
        // the end of the document at the top level.
        NestingCase{"<a \xEF\xBF\xBF><\xEF\xBB\xBF b/>\xEF\xBF\xBE</a \xEF\xBB\xBF>", 1},
        NestingCase{"<a><\xEF\xBB\xBF b><c/></b></a>", 2}, NestingCase{"<a>\xEF\xBB\xBF</a>", 1},
        NestingCase{"<a/>\xEF\xBF\xBE<b><c/></b>", 1},
        // The first declaration at the top level settles the encoding: UTF-8 for none, an empty
        // one or one starting with "UTF-8" or "UTF8" in any case, quoted or not; the last
        // encoding value of the declaration counts.
        NestingCase{"<?xml version=\"1.0\"?><a \xEF\xBF\xBF><b/></a>", 2},
        NestingCase{"<?xml encoding='utf8'?><a \xEF\xBF\xBF><b/></a>", 2},
        NestingCase{"<?xml encoding=UTF-8?><a \xEF\xBF\xBF><b/></a>", 2},
        NestingCase{"<?xml encoding=\"latin1\" encoding=''?><a \xEF\xBF\xBF><b/></a>", 2},
        NestingCase{"<?xml encoding=\"latin1\"?><a \xEF\xBF\xBF><b/></a>", 1},
        NestingCase{"<?xml encodingx=\"latin1\"?><a \xEF\xBF\xBF><b/></a>", 1},
        NestingCase{"<?xml encoding=\"latin1\"?><a><\xEF\xBB\xBF b=''><c/></\xEF\xBB\xBF></a>", 3},
        NestingCase{"<?xml encoding=\"latin1\"?><?xml encoding=\"UTF-8\"?><a \xEF\xBF\xBF><b/></a>",
                    1},
        NestingCase{"<r><?xml encoding=\"UTF-8\"?></r><a \xEF\xBF\xBF><b/></a>", 1},
        // An encoding written with a reference: the sequences are refused where white space is
        // skipped, and read elsewhere.
        NestingCase{"<?xml encoding=\"&#85;TF-8\"?><a \xEF\xBF\xBF><b/></a>", kUnreadableNesting},
        NestingCase{"<?xml encoding='&#85;TF-8'?><a x='\xEF\xBF\xBF'>t\xEF\xBF\xBE<b/></a>", 2}));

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
