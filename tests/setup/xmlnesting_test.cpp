#include "XmlNesting.h"

#include <gtest/gtest.h>

namespace
{

struct NestingCase
{
    const char* text;
    size_t deepest;
};

class Nesting : public testing::TestWithParam<NestingCase>
{
};

TEST_P(Nesting, CountsOnlyElementsThatTheParserWouldOpen)
{
    EXPECT_EQ(DeepestNesting(GetParam().text), GetParam().deepest) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Nesting,
    testing::Values(NestingCase{"", 0}, NestingCase{"plain text", 0}, NestingCase{"<a/>", 0},
                    NestingCase{"<a />", 0}, NestingCase{"<a><b/></a>", 1}, NestingCase{"<a><b><c></c></b></a>", 3},
                    NestingCase{"<a></a><b><c></c></b>", 2},
                    NestingCase{"<?xml version=\"1.0\"?><!-- <x><y> --><a/>", 0},
                    NestingCase{"<a><![CDATA[<x><y><z>]]></a>", 1}, NestingCase{"<a x='>' y=\"/>\"><b/></a>", 1},
                    NestingCase{"<!DOCTYPE a><a>", 1}, NestingCase{"</a></a><a>", 1},
                    NestingCase{"< a><1b><_c><\xC3\xA9>", 2},
                    // Cut short anywhere: counted as far as it goes, never read past the end.
                    NestingCase{"<a><b", 2}, NestingCase{"<a x='", 1}, NestingCase{"<a><!--", 1},
                    NestingCase{"<a><![CDATA[", 1}, NestingCase{"<", 0}, NestingCase{"<a><?", 1},
                    NestingCase{"<a></", 1}));

TEST(Nesting, DeepTextIsCountedWithoutRecursion)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ(DeepestNesting(deep), 100000u);
}

} // namespace
